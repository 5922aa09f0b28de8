#pragma once

#include <string_view>

namespace ads_sdk {

// Where a banner view sits on the screen. The game uses the six edge
// positions; centre exists because the SDK has it.
enum class AdPosition { top, bottom, top_left, top_right, bottom_left, bottom_right, center };

// "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "center".
const char* position_name(AdPosition position);
bool parse_position(std::string_view text, AdPosition& out);

}  // namespace ads_sdk
