#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/color.h"

namespace engine {

// One segment of the physics debug view, in world space. The renderer draws
// the list PhysicsWorld::collect_debug_lines() fills; nothing here knows GL.
struct DebugLine {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    Color color = colors::white;
};

using DebugLines = std::vector<DebugLine>;

}  // namespace engine
