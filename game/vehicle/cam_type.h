#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// The orbit camera's modes. Scripts and the inspector reach a field of this
// kind by a value's name ("Point3") or its number.
enum class CamType : int { Free = 0, Rotating = 1, Point1 = 2, Point2 = 3, Point3 = 4 };

// The names a script writes, for the class registry.
std::vector<std::pair<std::string, CamType>> cam_type_names();

}  // namespace game
