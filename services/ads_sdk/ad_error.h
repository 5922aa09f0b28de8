#pragma once

#include <string>

namespace ads_sdk {

// What the network passes with a failure. Its text form is the message, so
// a handler that logs "... with message: " + error writes the network's words.
struct AdError {
    static constexpr int k_internal_error = 0;
    static constexpr int k_invalid_request = 1;
    static constexpr int k_no_fill = 3;

    int code = k_internal_error;
    std::string message;

    const std::string& text() const { return message; }
};

}  // namespace ads_sdk
