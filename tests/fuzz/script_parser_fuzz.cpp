#include <string_view>
#include <variant>

#include "app/game_parts.h"
#include "app/register_app.h"
#include "app/scenario/script.h"
#include "fuzz/fuzz_entries.h"

namespace fuzz {

int script_parser(const std::uint8_t* data, std::size_t size) {
    // The parser checks scene names and verbs against the assembled game;
    // assembled on the first input, as the game does before reading a script.
    static app::GameParts game;
    static const bool assembled = (app::assemble_game(game), true);
    (void)assembled;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = scenario::parse_script(text, game);
    // Either a script or an error naming a line inside the text.
    if (const auto* error = std::get_if<scenario::ParseError>(&parsed)) {
        if (error->message.empty()) {
            __builtin_trap();
        }
    }
    return 0;
}

}  // namespace fuzz
