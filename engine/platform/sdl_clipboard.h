#pragma once

#include <string>

#include "engine/app/application.h"

namespace engine {

// The system clipboard through SDL (X11, Wayland, or whatever SDL's video
// driver offers; the offscreen driver keeps it in the process).
class SdlClipboard final : public Clipboard {
  public:
    void set_text(const std::string& text) override;
};

}  // namespace engine
