#pragma once

#include <ostream>

namespace app {

// How a vehicle answers one tap of a steering key at its top speed, on the
// long straight of "TestTrack" with the keys pressed through the keyboard
// layer a player's keyboard feeds (Up held all along). Dirt is the track's
// own ground; snow is the same ground with the vehicle's tyres on their
// snow grip, as the snow set's courses give them.
struct TapResponse {
    float speed = 0.0f;               // m/s when the key went down
    float heading_change = 0.0f;      // degrees, once settled (right positive)
    float settle_seconds = 0.0f;      // from the press until the yaw rate stays under 5 deg/s
    float offset_two_seconds = 0.0f;  // metres off the line it was on, within 2 s of release
    float peak_roll = 0.0f;           // degrees the body leaned at most, press to settled
    bool spun = false;                // turned more than 90 degrees, or never settled
};

inline constexpr float k_settled_yaw_rate = 5.0f;  // degrees per second
inline constexpr float k_watch_seconds = 8.0f;     // after the release

// Garage vehicle `number` (1 ... 7), a Right tap held `tap_seconds`.
TapResponse measure_tap(int number, bool snow, float tap_seconds);

// The table of every vehicle on dirt and snow, 0.1 s and 0.5 s taps, as
// Markdown (docs/handling.md holds its last run).
void print_response_table(std::ostream& out);

}  // namespace app
