#pragma once

// Conversions between the engine's glm types and Bullet's. Both use the
// same axes (x right, y up, z forward) and the same rotation sense, so these
// are plain copies. Only engine/physics sources include this (it pulls in
// Bullet).

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::bullet {

inline btVector3 to_bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 to_glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion to_bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat to_glm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform to_bt(const glm::quat& rotation, glm::vec3 position) {
    return btTransform(to_bt(rotation), to_bt(position));
}

}  // namespace engine::bullet
