/*
 * Overwrites the engine's input with the current device state on each poll; keys pass through
 * game_key(), so a tool's text field hides them, but pad buttons do not.
 */
#include "engine/platform/platform_input.h"

namespace engine {

void PlatformInput::poll(Input& input) {
    for (int code = 0; code < key::count; ++code) {
        input.set_key(code, devices_.game_key(code));
    }
    for (int code = key::pad_first; code <= key::pad_last; ++code) {
        input.set_key(code, devices_.pad.held(code));
    }
    input.mouse_position = devices_.mouse_position;
    input.mouse_delta = devices_.mouse_delta;
    input.scroll_delta = devices_.wheel;
}

}  // namespace engine
