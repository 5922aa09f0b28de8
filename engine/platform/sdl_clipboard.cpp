/*
 * Hands text to SDL's clipboard; a failure is only logged, so callers never learn of it.
 */
#include "engine/platform/sdl_clipboard.h"

#include <SDL.h>

#include "engine/log/log.h"

namespace engine {

void SdlClipboard::set_text(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log_error(std::string("Clipboard: ") + SDL_GetError());
    }
}

}  // namespace engine
