/*
 * Feeds raw bytes to the level parser and traps when its answer breaks the contract. A refusal
 * must come with at least one error line; an acceptance must come with none and hold only finite
 * values in the fields read here. The trap aborts the process, which the fuzzer records as a
 * crash, so returning 0 covers both handled outcomes.
 */
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/level_catalogue.h"
#include "fuzz/fuzz_entries.h"

namespace fuzz {

namespace {

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

int level_file(const std::uint8_t* data, std::size_t size) {
    // The view carries its length: zero bytes inside the input reach the parser, and no terminator
    // follows the last byte.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    const auto level = content::parse_level_record(text, "fuzzed.json", &errors);
    if (!level) {
        // A refused file says why, each line naming the file.
        if (errors.empty()) {
            __builtin_trap();
        }
        for (const std::string& e : errors) {
            // rfind from position 0 can match only at the start, which makes this a prefix test.
            if (e.rfind("fuzzed.json: ", 0) != 0) {
                __builtin_trap();
            }
        }
        return 0;
    }
    // An accepted level is whole: nothing said against it, and every number
    // the course builder and the level play read is finite.
    if (!errors.empty() || level->ground.empty() || !std::isfinite(level->level_time) ||
        level->level_time < 0 || !finite(level->finish) || !std::isfinite(level->finish_width) ||
        !std::isfinite(level->finish_yaw)) {
        __builtin_trap();
    }
    for (const glm::vec3& p : level->checkpoints) {
        if (!finite(p)) {
            __builtin_trap();
        }
    }
    for (const content::CoursePiece& piece : level->pieces) {
        // A float added to CoursePiece is checked only once it is listed here.
        const float sizes[] = {piece.yaw,  piece.width,    piece.length, piece.height,
                               piece.size, piece.rise,     piece.up,     piece.deck,
                               piece.down, piece.diameter, piece.speed,  piece.phase};
        for (float v : sizes) {
            if (!std::isfinite(v)) {
                __builtin_trap();
            }
        }
        if (!finite(piece.position) || !finite(piece.plate)) {
            __builtin_trap();
        }
    }
    return 0;
}

}  // namespace fuzz
