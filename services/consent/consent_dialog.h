#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/consent/consent_section.h"
#include "services/consent/privacy_link.h"

namespace consent {

// What a consent dialog shows: toggle sections, each stored on closing, and
// the privacy-policy links of everyone who receives the answers.
class ConsentDialog {
  public:
    std::string title = "Privacy Settings";
    std::string close_label = "Save and Close";
    std::vector<ConsentSection> sections;
    std::vector<PrivacyLink> privacy_policy_links;

    ConsentDialog& add_section(ConsentSection section) {
        sections.push_back(std::move(section));
        return *this;
    }
    ConsentDialog& add_privacy_policy_links(std::vector<PrivacyLink> links) {
        for (auto& l : links) {
            privacy_policy_links.push_back(std::move(l));
        }
        return *this;
    }
};

}  // namespace consent
