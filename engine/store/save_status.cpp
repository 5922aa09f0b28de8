/*
 * Maps each save problem to a string literal, so the returned view stays valid for the whole run
 * and callers can splice it into longer log messages.
 */
#include "engine/store/save_status.h"

namespace engine {

std::string_view describe(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::none:
            return "";
        case SaveProblem::read_only:
            return "the save folder or file is read-only";
        case SaveProblem::disk_full:
            return "the disk is full";
        case SaveProblem::in_use:
            return "another program is using the save file";
        case SaveProblem::other_instance:
            return "another copy of the game is running";
        case SaveProblem::io_error:
            return "the save file cannot be written";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; without it the
    // function would end with no return value.
    return "";
}

}  // namespace engine
