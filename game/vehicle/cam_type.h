#pragma once

namespace game {

// The orbit camera's modes. Scripts and the inspector reach a field of this
// kind by a value's name ("Point3") or its number.
enum class CamType : int { Free = 0, Rotating = 1, Point1 = 2, Point2 = 3, Point3 = 4 };

}  // namespace game
