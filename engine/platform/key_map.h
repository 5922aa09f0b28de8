#pragma once

namespace engine {

// The engine's key code for an SDL keycode, or -1 for keys the game has no
// code for.
int engine_key_from_sdl(int sdl_keycode);
// The engine's code for an SDL mouse button, or -1.
int engine_key_from_sdl_button(int sdl_button);

}  // namespace engine
