#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/progress/medal_times.h"

namespace content {

// The two course sets of the game, twenty levels each.
enum class CourseSet { night, snow };

inline constexpr int k_levels_per_set = 20;

// "Level7" for night level 7, "Levelsnow7" for snow level 7: the names the
// level templates are registered under in engine::Resources.
std::string level_template_name(CourseSet set, int number);
// "levels/night/level07.json": where the level's data file sits under
// content/data/ (and in content::embedded_data).
std::string level_data_path(CourseSet set, int number);
const char* course_set_name(CourseSet set);  // "night", "snow"

// One obstacle or prop of a course, as its level file describes it. Which
// fields a kind reads is written beside each kind; the others stay at their
// defaults. Positions are world coordinates (the template sits at the
// origin); `position` is the middle of the piece's footprint on the ground
// (y = the ground level it stands on, usually 0). `yaw` turns the piece
// about world up, degrees, a positive yaw turning +z toward +x.
struct CoursePiece {
    enum class Kind {
        ramp,     // width, rise, up, deck, down: a slope up, a flat deck, a slope down along +z
        rock,     // size: a boulder of that diameter, half sunk into the ground
        log,      // length, diameter: a log lying across the way (along x before yaw)
        bridge,   // width, length: a plank deck over a gap, with rails
        water,    // width, length: shallow water to splash through (no collider)
        lift,     // width, length, height, plate: a platform in a pit that a pressure plate raises
        shaking,  // width, length, height, speed, phase, plate: a platform bobbing in a pit
        crash,    // size (x, y, z via width, height, length): an object that wrecks the run
        wall,     // width, height, length: a solid block (barriers, kerbs)
    };
    Kind kind = Kind::rock;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    float width = 4.0f;
    float length = 4.0f;
    float height = 1.0f;
    float size = 1.0f;
    float rise = 1.0f;
    float up = 6.0f;
    float deck = 4.0f;
    float down = 6.0f;
    float diameter = 0.4f;
    float speed = 1.0f;  // shaking: fraction of the travel per second
    float phase = 0.0f;  // shaking: travel fraction it starts at
    // lift, shaking: the pressure plate's middle; driving over it raises the
    // lift or starts the shaking.
    glm::vec3 plate{0.0f};
};

// A straight stretch of drivable ground from `from` to `to` (x, z), `width`
// wide, its top at y = 0. Where no strip is, there is no ground: the gaps
// bridges, lifts and shaking platforms span.
struct GroundStrip {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f, 100.0f};
    float width = 20.0f;
};

// A level as its data file describes it: the record the level play reads
// (time limit, checkpoints, finish) and the course the template builds.
// Convention: the vehicle starts at the origin facing +z.
struct LevelRecordData {
    std::string name;                    // shown to the player, e.g. "Bog Bridge"
    float level_time = 0;                // seconds, 0 = no limit
    game::MedalTimes medals;             // gold, silver, bronze times in seconds
    std::vector<glm::vec3> checkpoints;  // in driving order, the finish not among them
    glm::vec3 finish{};                  // middle of the finish line on the ground
    float finish_yaw = 0.0f;             // the line runs along x before this turn
    float finish_width = 16.0f;
    std::vector<GroundStrip> ground;
    std::vector<glm::vec3> lamps;  // lamp posts: foot positions
    std::vector<CoursePiece> pieces;
};

// Parses one level file's text. `file` names it in the messages. Each fault
// adds one message "FILE: FIELD: REASON" to *errors (when given); any fault
// gives nullopt, so a level is either whole or refused.
std::optional<LevelRecordData> parse_level_record(std::string_view text, std::string_view file,
                                                  std::vector<std::string>* errors = nullptr);

// The level's record from its embedded data file. A missing or malformed
// file writes one error line per fault to the log, naming the file and the
// field, and gives nullopt.
std::optional<LevelRecordData> load_level_record(CourseSet set, int number);

// Every fault of one level file's text: what parse_level_record() refuses,
// and then a checkpoint, the finish or a pressure plate that lies over no
// ground, bridge or platform (the course would have a gap there).
std::vector<std::string> check_level_text(std::string_view text, std::string_view file);

// Every fault of every level file of both sets (and a number outside 1 ... 20
// or a file that is missing), one "FILE: FIELD: REASON" line each.
std::vector<std::string> check_all_levels();

}  // namespace content
