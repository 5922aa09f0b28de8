/*
 * Converts platforms to and from their text names, and filters links before they reach the system.
 * A link is recorded and counted first, then tested by its scheme, and only then handed to the
 * opener, so refused links still show in last_url() and urls_opened().
 */
#include "engine/app/application.h"

#include "engine/log/log.h"

namespace engine {

const char* platform_name(Platform p) {
    switch (p) {
        case Platform::editor:
            return "editor";
        case Platform::desktop:
            return "desktop";
        case Platform::android:
            return "android";
    }
    return "desktop";
}

// Matches exact lower-case names; on failure `out` keeps its old value.
bool parse_platform(std::string_view text, Platform& out) {
    if (text == "editor") {
        out = Platform::editor;
    } else if (text == "desktop") {
        out = Platform::desktop;
    } else if (text == "android") {
        out = Platform::android;
    } else {
        return false;
    }
    return true;
}

namespace {
bool is_openable(const std::string& url) {
    for (const char* scheme : {"https://", "http://", "market://", "mailto:"}) {
        // rfind from position 0 can only match at the very start, so a scheme later in the text
        // does not count.
        if (url.rfind(scheme, 0) == 0) {
            return true;
        }
    }
    return false;
}
}  // namespace

void Application::open_url(const std::string& url) {
    last_url_ = url;
    ++urls_opened_;
    if (!is_openable(url)) {
        log_error("open_url: refusing a link that is not a web or store address: " + url);
        return;
    }
    if (opener_) {
        opener_->open(url);
    }
}

}  // namespace engine
