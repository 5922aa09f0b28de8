#include "engine/platform/device_state.h"

namespace engine {

bool GamepadState::held(int code) const {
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
            return left_trigger > k_trigger_press;
        case key::pad_right_trigger:
            return right_trigger > k_trigger_press;
        default:
            return false;
    }
}

}  // namespace engine
