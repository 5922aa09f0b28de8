#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ads_sdk {

// One ad request: the network extras it carries (such as "npa", the
// non-personalised-ads flag), in the order they were added.
class AdRequest {
  public:
    // A second extra with the same key replaces the first.
    AdRequest& add_extra(std::string key, std::string value);
    // The value of an extra, or null when the request has none by that key.
    const std::string* extra(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }

  private:
    std::vector<std::pair<std::string, std::string>> extras_;
};

}  // namespace ads_sdk
