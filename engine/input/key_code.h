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
inline constexpr int alpha0 = 48;
inline constexpr int a = 97;
inline constexpr int d = 100;
inline constexpr int s = 115;
inline constexpr int w = 119;
inline constexpr int up_arrow = 273;
inline constexpr int down_arrow = 274;
inline constexpr int right_arrow = 275;
inline constexpr int left_arrow = 276;
inline constexpr int f1 = 282;
inline constexpr int f11 = 292;
inline constexpr int f12 = 293;
inline constexpr int right_shift = 303;
inline constexpr int left_shift = 304;
inline constexpr int mouse0 = 323;  // first pointer button
inline constexpr int mouse1 = 324;  // second pointer button
inline constexpr int mouse2 = 325;
inline constexpr int count = 512;  // codes are below this
}  // namespace key

}  // namespace engine
