#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace content {

// The one way a data file's text becomes JSON. Every fault the JSON library
// can raise while reading -- a syntax error, a number outside the double
// range ("5e400", "0.001e395"), bytes that are not UTF-8 -- gives nullopt and
// `error` saying what and where; nothing is thrown. Each reader then keeps
// its own rule: an error line naming the file, and the built-in value.
std::optional<nlohmann::json> read_json_document(std::string_view text, std::string& error);

}  // namespace content
