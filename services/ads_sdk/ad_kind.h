#pragma once

#include <string_view>

namespace ads_sdk {

// The four formats the network serves. A banner view of medium-rectangle
// size is a rectangle; any other banner view is a banner.
enum class AdKind { banner, rectangle, interstitial, rewarded };

// "banner", "rectangle", "interstitial", "rewarded".
const char* kind_name(AdKind kind);
bool parse_kind(std::string_view text, AdKind& out);
inline bool is_full_screen(AdKind kind) {
    return kind == AdKind::interstitial || kind == AdKind::rewarded;
}

}  // namespace ads_sdk
