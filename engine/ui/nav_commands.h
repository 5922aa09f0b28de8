#pragma once

#include <span>

#include "engine/ui/rect.h"

namespace engine {

enum class NavMove { none, up, down, left, right, next, previous };

// What the keyboard and the game controller asked of the UI in one frame:
// at most one move, a press of the focused control, a step back. Edges,
// not levels: a held arrow moves once.
struct NavCommands {
    NavMove move = NavMove::none;
    bool press = false;
    bool back = false;
    // Escape or the controller's Start while a player drives: the screen's
    // Pause control, the one key that reaches the UI during a drive.
    bool pause = false;
    // The pointer moved or pressed: the player is on the mouse or a finger
    // now, so the focus ring goes away until the next key.
    bool pointer_used = false;

    bool any_key() const { return move != NavMove::none || press || back; }
};

// The control a move from `from` lands on, among rects (window or canvas
// pixels, any one space). Arrows go to the nearest control whose centre
// lies that way, preferring one in line over one diagonal; past the last
// one they wrap to the far side. next/previous step through the list in
// order, wrapping. from < 0 (nothing focused) lands on the biggest control
// (a screen's main action), the first in reading order among equals. Returns -1 for an empty list.
int nav_pick(std::span<const Rect> rects, int from, NavMove move);

}  // namespace engine
