#pragma once

#include <string>

namespace consent {

// What the terms-of-service dialog shows: the two documents the player is
// asked to accept and a single accept button. There is no way to refuse;
// the dialog stays until it is accepted.
class TermsOfServiceDialog {
  public:
    std::string title = "Terms of Service";
    std::string message =
        "Please read our Terms of Service and Privacy Policy. By pressing Accept you agree to "
        "both.";
    std::string terms_of_service_link;
    std::string privacy_policy_link;
    std::string accept_label = "Accept";

    TermsOfServiceDialog& set_terms_of_service_link(std::string url) {
        terms_of_service_link = std::move(url);
        return *this;
    }
    TermsOfServiceDialog& set_privacy_policy_link(std::string url) {
        privacy_policy_link = std::move(url);
        return *this;
    }
};

}  // namespace consent
