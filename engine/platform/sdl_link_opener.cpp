#include "engine/platform/sdl_link_opener.h"

#include <SDL.h>

#include "engine/log/log.h"

namespace engine {

void SdlLinkOpener::open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_error(std::string("cannot open the link in a browser: ") + SDL_GetError());
    }
}

}  // namespace engine
