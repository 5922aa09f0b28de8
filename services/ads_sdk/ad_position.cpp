/*
 * Converts banner positions to text names and back by scanning one shared table, so the two
 * directions cannot disagree.
 */
#include "services/ads_sdk/ad_position.h"

#include <array>
#include <utility>

namespace ads_sdk {

namespace {
constexpr std::array<std::pair<AdPosition, const char*>, 7> k_names = {{
    {AdPosition::top, "top"},
    {AdPosition::bottom, "bottom"},
    {AdPosition::top_left, "top-left"},
    {AdPosition::top_right, "top-right"},
    {AdPosition::bottom_left, "bottom-left"},
    {AdPosition::bottom_right, "bottom-right"},
    {AdPosition::center, "center"},
}};
}  // namespace

const char* position_name(AdPosition position) {
    for (const auto& [p, name] : k_names) {
        if (p == position) {
            return name;
        }
    }
    // Reached only for a value outside the enum, since the table lists all seven positions.
    return "center";
}

// The match is exact and case-sensitive; on false, out keeps its old value.
bool parse_position(std::string_view text, AdPosition& out) {
    for (const auto& [p, name] : k_names) {
        if (text == name) {
            out = p;
            return true;
        }
    }
    return false;
}

}  // namespace ads_sdk
