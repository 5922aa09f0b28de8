#pragma once

#include "content/levels/level_catalogue.h"
#include "engine/ui/color.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// A course's wall ("kind": "wall"): a solid block standing on the ground,
// its middle at the piece's position. The course builder builds every wall
// of a level by it, and the tools that measure how a vehicle meets a wall
// build theirs the same way, so what they find holds for the courses.
engine::GameObject& build_course_wall(engine::World& world, engine::GameObject* parent,
                                      const CoursePiece& piece, engine::Color color);

}  // namespace content
