/*
 * Translates SDL keycodes and mouse buttons into engine codes by stateless lookup, giving -1 where
 * there is no match. Callers must not index with that; DeviceState::key() reads it as up.
 */
#include "engine/platform/key_map.h"

#include <SDL.h>

#include "engine/input/key_code.h"

namespace engine {

int engine_key_from_sdl(int k) {
    // Printable keys and the few control keys below 128 share ASCII codes.
    if (k >= 8 && k < 128) {
        return k;
    }
    // SDL numbers F1 to F12 in a row, and the engine's codes must run likewise: F3 gives key::f1 +
    // 2.
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        return key::f1 + (k - SDLK_F1);
    }
    // SDL gives keys without a character large codes, so they are matched one by one. Delete is
    // 127 and has already returned above.
    switch (k) {
        case SDLK_UP:
            return key::up_arrow;
        case SDLK_DOWN:
            return key::down_arrow;
        case SDLK_RIGHT:
            return key::right_arrow;
        case SDLK_LEFT:
            return key::left_arrow;
        case SDLK_INSERT:
            return key::insert;
        case SDLK_HOME:
            return key::home;
        case SDLK_END:
            return key::end;
        case SDLK_PAGEUP:
            return key::page_up;
        case SDLK_PAGEDOWN:
            return key::page_down;
        case SDLK_RSHIFT:
            return key::right_shift;
        case SDLK_LSHIFT:
            return key::left_shift;
        case SDLK_RCTRL:
            return key::right_control;
        case SDLK_LCTRL:
            return key::left_control;
        case SDLK_RALT:
            return key::right_alt;
        case SDLK_LALT:
            return key::left_alt;
        case SDLK_AC_BACK:
            return key::escape;  // the phone's back key
        case SDLK_KP_ENTER:
            return key::return_key;
        default:
            return -1;
    }
}

int engine_key_from_sdl_button(int b) {
    // Not a plain offset: SDL counts left, middle, right, while the engine puts right before
    // middle.
    switch (b) {
        case SDL_BUTTON_LEFT:
            return key::mouse0;
        case SDL_BUTTON_RIGHT:
            return key::mouse1;
        case SDL_BUTTON_MIDDLE:
            return key::mouse2;
        default:
            return -1;
    }
}

}  // namespace engine
