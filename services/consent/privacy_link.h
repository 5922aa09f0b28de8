#pragma once

#include <string>

namespace consent {

// A link a dialog offers; pressing it opens the address in the browser.
struct PrivacyLink {
    std::string title;
    std::string url;
};

}  // namespace consent
