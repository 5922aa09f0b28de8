#pragma once

// Entry points shared by the libFuzzer targets (built with clang, see
// standalone/) and the corpus replay in the default test run (built with
// the project's compiler and sanitizers). Each takes any bytes, must never
// crash, hang or leak on them, and returns 0.

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The scenario script parser's top-level entry: the bytes as a script.
int script_parser(const std::uint8_t* data, std::size_t size);
// The vehicle data file: parsed over the defaults, then checked.
int vehicle_settings(const std::uint8_t* data, std::size_t size);
// A level data file (content/data/levels/SET/levelNN.json): parsed, and an
// accepted level checked for what the course builder reads.
int level_file(const std::uint8_t* data, std::size_t size);
// The save-file opener: the bytes as progress.db, opened (and recovered
// from when they are damaged), read, written once and closed; and the page
// walk and the write-ahead-log reader over the same bytes.
int save_file(const std::uint8_t* data, std::size_t size);
// The game's configuration file (content/data/game_config.json): parsed and
// checked as the game does, and read for the store listing.
int game_config(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
