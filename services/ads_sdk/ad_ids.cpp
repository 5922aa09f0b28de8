/*
 * Checks identifiers by form alone: prefix, length, separator and kind of character. Application
 * and ad unit ids share has_form() and differ only in the separator.
 */
#include "services/ads_sdk/ad_ids.h"

#include <cstddef>

namespace ads_sdk {

namespace {

constexpr std::string_view k_prefix = "ca-app-pub-";
constexpr std::size_t k_account_digits = 16;
constexpr std::size_t k_item_digits = 10;
constexpr std::size_t k_device_digits = 32;

bool all_digits(std::string_view s) {
    for (char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    // An empty view never enters the loop, so it is refused here.
    return !s.empty();
}

bool has_form(std::string_view id, char separator) {
    if (!id.starts_with(k_prefix)) {
        return false;
    }
    id.remove_prefix(k_prefix.size());
    // Size is tested first, which keeps the indexing and substr() calls in range: 16 + 1 + 10
    // makes 27 characters after the prefix.
    return id.size() == k_account_digits + 1 + k_item_digits &&
           all_digits(id.substr(0, k_account_digits)) && id[k_account_digits] == separator &&
           all_digits(id.substr(k_account_digits + 1));
}

}  // namespace

bool is_app_id(std::string_view id) {
    return has_form(id, '~');
}

bool is_ad_unit_id(std::string_view id) {
    return has_form(id, '/');
}

bool is_test_device_id(std::string_view id) {
    if (id.size() != k_device_digits) {
        return false;
    }
    for (char c : id) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (!hex) {
            return false;
        }
    }
    return true;
}

}  // namespace ads_sdk
