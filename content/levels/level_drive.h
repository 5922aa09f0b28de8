#pragma once

#include <optional>
#include <string_view>

#include "content/levels/level_catalogue.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {
class Autopilot;
class KeyPilot;
}  // namespace game

namespace content {

// A level to drive without the gameplay scene around it: the level template
// under a "LevelParent" at the origin, a vehicle at (0, 1, 0) facing +z and
// a chase camera. The development scenes "LevelDriveNight" and
// "LevelDriveSnow" are this for the level in "Level" / "Levelsnow" and the
// vehicle in "Vehicle"; tests build it directly.
struct LevelDrive {
    engine::GameObject* level = nullptr;
    engine::GameObject* vehicle = nullptr;
};

inline constexpr const char* k_level_drive_night = "LevelDriveNight";
inline constexpr const char* k_level_drive_snow = "LevelDriveSnow";

// The vehicle template for garage vehicle `number` (1 ... 7); a vehicle not
// built into this game yet is the truck.
std::string_view vehicle_template_for(int number);

LevelDrive build_level_drive(engine::World& world, CourseSet set, int number,
                             std::string_view vehicle_template);

// Puts an autopilot on the player's vehicle (the object tagged "Player") with
// the level's checkpoints and finish as its route. Null, with an error line,
// when there is no vehicle or the level's file cannot be read.
game::Autopilot* engage_autopilot(engine::World& world, CourseSet set, int number);
// The same for the key pilot, whose keys the caller presses on the keyboard.
game::KeyPilot* engage_key_pilot(engine::World& world, CourseSet set, int number);

}  // namespace content
