#pragma once

namespace engine {

// Key codes as the game's content and scripts use them (ASCII for printable
// keys, then the navigation and function block, then pointer buttons).
namespace key {
inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int return_key = 13;
inline constexpr int escape = 27;  // also the phone's back key
inline constexpr int space = 32;
inline constexpr int delete_key = 127;
inline constexpr int alpha0 = 48;
inline constexpr int a = 97;
inline constexpr int d = 100;
inline constexpr int r = 114;
inline constexpr int s = 115;
inline constexpr int w = 119;
inline constexpr int up_arrow = 273;
inline constexpr int down_arrow = 274;
inline constexpr int right_arrow = 275;
inline constexpr int left_arrow = 276;
inline constexpr int insert = 277;
inline constexpr int home = 278;
inline constexpr int end = 279;
inline constexpr int page_up = 280;
inline constexpr int page_down = 281;
inline constexpr int f1 = 282;
inline constexpr int f2 = 283;
inline constexpr int f3 = 284;
inline constexpr int f4 = 285;
inline constexpr int f5 = 286;
inline constexpr int f6 = 287;
inline constexpr int f7 = 288;
inline constexpr int f8 = 289;
inline constexpr int f9 = 290;
inline constexpr int f10 = 291;
inline constexpr int f11 = 292;
inline constexpr int f12 = 293;
inline constexpr int right_shift = 303;
inline constexpr int left_shift = 304;
inline constexpr int right_control = 305;
inline constexpr int left_control = 306;
inline constexpr int right_alt = 307;
inline constexpr int left_alt = 308;
inline constexpr int mouse0 = 323;  // first pointer button
inline constexpr int mouse1 = 324;  // second pointer button
inline constexpr int mouse2 = 325;
// The game controller's buttons, held while the pad holds them (a trigger
// past half way is held too), so screens that wait for "any button" read
// them like keys. The triggers and sticks still give their analog values
// through the named axes.
inline constexpr int pad_south = 330;  // A on most pads
inline constexpr int pad_east = 331;   // B
inline constexpr int pad_west = 332;   // X
inline constexpr int pad_north = 333;  // Y
inline constexpr int pad_back = 334;
inline constexpr int pad_start = 335;
inline constexpr int pad_left_shoulder = 336;
inline constexpr int pad_right_shoulder = 337;
inline constexpr int pad_left_stick = 338;  // the stick pressed in
inline constexpr int pad_right_stick = 339;
inline constexpr int pad_dpad_up = 340;
inline constexpr int pad_dpad_down = 341;
inline constexpr int pad_dpad_left = 342;
inline constexpr int pad_dpad_right = 343;
inline constexpr int pad_left_trigger = 344;
inline constexpr int pad_right_trigger = 345;
inline constexpr int pad_first = pad_south;
inline constexpr int pad_last = pad_right_trigger;
inline constexpr int count = 512;  // codes are below this
}  // namespace key

}  // namespace engine
