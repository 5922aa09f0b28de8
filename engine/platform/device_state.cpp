/*
 * Reads and writes a gamepad's controls by key code, so buttons and analogue triggers can be
 * treated alike as held or not held. Both methods map the same codes to the same fields, and a
 * control added to one switch needs its case in the other. The connected flag gates every read,
 * and a write to a known code raises it.
 */
#include "engine/platform/device_state.h"

namespace engine {

bool GamepadState::held(int code) const {
    // A disconnected pad holds nothing, whatever its fields still contain from before.
    if (!connected) {
        return false;
    }
    switch (code) {
        case key::pad_south:
            return south;
        case key::pad_east:
            return east;
        case key::pad_west:
            return west;
        case key::pad_north:
            return north;
        case key::pad_back:
            return back;
        case key::pad_start:
            return start;
        case key::pad_left_shoulder:
            return left_shoulder;
        case key::pad_right_shoulder:
            return right_shoulder;
        case key::pad_left_stick:
            return left_stick;
        case key::pad_right_stick:
            return right_stick;
        case key::pad_dpad_up:
            return dpad_up;
        case key::pad_dpad_down:
            return dpad_down;
        case key::pad_dpad_left:
            return dpad_left;
        case key::pad_dpad_right:
            return dpad_right;
        case key::pad_left_trigger:
            // The comparison is strict: a trigger resting exactly at the threshold does not count
            // as held.
            return left_trigger > k_trigger_press;
        case key::pad_right_trigger:
            return right_trigger > k_trigger_press;
        default:
            return false;
    }
}

void GamepadState::set_held(int code, bool down) {
    // Stays null only on paths that return early. A new button case must set it before its break,
    // or the write after the switch goes through a null pointer.
    bool* button = nullptr;
    switch (code) {
        case key::pad_south:
            button = &south;
            break;
        case key::pad_east:
            button = &east;
            break;
        case key::pad_west:
            button = &west;
            break;
        case key::pad_north:
            button = &north;
            break;
        case key::pad_back:
            button = &back;
            break;
        case key::pad_start:
            button = &start;
            break;
        case key::pad_left_shoulder:
            button = &left_shoulder;
            break;
        case key::pad_right_shoulder:
            button = &right_shoulder;
            break;
        case key::pad_left_stick:
            button = &left_stick;
            break;
        case key::pad_right_stick:
            button = &right_stick;
            break;
        case key::pad_dpad_up:
            button = &dpad_up;
            break;
        case key::pad_dpad_down:
            button = &dpad_down;
            break;
        case key::pad_dpad_left:
            button = &dpad_left;
            break;
        case key::pad_dpad_right:
            button = &dpad_right;
            break;
        case key::pad_left_trigger:
            // A trigger has no bool to point at, so it is driven to an end of its range and
            // returns here.
            left_trigger = down ? 1.0f : 0.0f;
            connected = true;
            return;
        case key::pad_right_trigger:
            right_trigger = down ? 1.0f : 0.0f;
            connected = true;
            return;
        default:
            // An unknown code changes nothing, not even connected.
            return;
    }
    *button = down;
    // A release connects the pad too, not just a press.
    connected = true;
}

}  // namespace engine
