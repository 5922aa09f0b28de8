#pragma once

#include <string_view>

namespace ads_sdk {

// The ad network's documented identifier forms. The network refuses to load
// an ad whose unit id does not have its form, as the real one does.
//
//   application id  ca-app-pub-<16-digit account>~<10-digit app>
//   ad unit id      ca-app-pub-<16-digit account>/<10-digit unit>
//   test device id  32 upper-case hexadecimal digits
bool is_app_id(std::string_view id);
bool is_ad_unit_id(std::string_view id);
bool is_test_device_id(std::string_view id);

}  // namespace ads_sdk
