/*
 * Turns the lines and contact points Bullet draws into DebugLine entries in the list `out` points
 * to, and sends its warnings to the log.
 */
#include "engine/physics/debug_line_collector.h"

#include "engine/log/log.h"
#include "engine/physics/bullet_convert.h"

namespace engine {

void DebugLineCollector::drawLine(const btVector3& from, const btVector3& to,
                                  const btVector3& color) {
    // Without a list the line is dropped, so `out` needs to be set only while drawing.
    if (out) {
        out->push_back(DebugLine{bullet::to_glm(from), bullet::to_glm(to),
                                 Color(color.x(), color.y(), color.z(), 1.0f)});
    }
}

void DebugLineCollector::drawContactPoint(const btVector3& point, const btVector3& normal, btScalar,
                                          int, const btVector3& color) {
    drawLine(point, point + normal * k_contact_normal_length, color);
}

void DebugLineCollector::reportErrorWarning(const char* text) {
    log_error(std::string("physics: ") + text);
}

}  // namespace engine
