/*
 * Keeps extras in a vector searched from the front, which preserves insertion order and holds at
 * most one entry per key.
 */
#include "services/ads_sdk/ad_request.h"

namespace ads_sdk {

AdRequest& AdRequest::add_extra(std::string key, std::string value) {
    for (auto& [k, v] : extras_) {
        if (k == key) {
            // The replaced value keeps its first place in the order.
            v = std::move(value);
            return *this;
        }
    }
    extras_.emplace_back(std::move(key), std::move(value));
    return *this;
}

const std::string* AdRequest::extra(std::string_view key) const {
    for (const auto& [k, v] : extras_) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

}  // namespace ads_sdk
