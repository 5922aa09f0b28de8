#pragma once

#include <string>

#include "engine/app/application.h"

namespace engine {

// Hands links to the system browser. SDL starts the browser itself, with
// the link as one argument and no shell, so a link cannot run a command;
// Application has already refused anything that is not a web or store link.
class SdlLinkOpener final : public LinkOpener {
  public:
    void open(const std::string& url) override;
};

}  // namespace engine
