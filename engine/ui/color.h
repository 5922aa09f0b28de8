#pragma once

#include <glm/glm.hpp>

namespace engine {

using Color = glm::vec4;  // linear RGBA in [0, 1]

namespace colors {
inline constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace colors

}  // namespace engine
