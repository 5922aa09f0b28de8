#include "content/json_document.h"

namespace content {

std::optional<nlohmann::json> read_json_document(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // parse_error and out_of_range both arrive here; the reader that
        // missed the second let a too-large number abort the game.
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace content
