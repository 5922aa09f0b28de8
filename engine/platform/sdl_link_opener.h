#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/application.h"

namespace engine {

// Hands links to the system browser through the desktop's opener
// (xdg-open), started as a program with the link as one argument and no
// shell, so a link cannot run a command; Application has already refused
// anything that is not a web or store link. Whether the opener managed is
// known only when it exits, so poll() checks once a frame. A link that
// cannot be opened (no opener, no display, the opener failed) goes to the
// log and to on_failure, which the window shows as a toast, so the player
// can still type the address by hand.
class SdlLinkOpener final : public LinkOpener {
  public:
    // An opener that fails later than this became the browser: not the link's fault.
    static constexpr double k_give_up_seconds = 20.0;

    ~SdlLinkOpener() override;
    void open(const std::string& url) override;
    // Reaps finished openers; call once a frame.
    void poll();

    std::function<void(const std::string& url)> on_failure;
    // The program to start; tests point it elsewhere.
    std::string opener = "xdg-open";

  private:
    struct Running {
        int pid;
        std::string url;
        double started;
    };
    void fail(const std::string& url, const std::string& why);
    std::vector<Running> running_;
};

}  // namespace engine
