#include "game/play/vehicle_recovery.h"

#include <algorithm>
#include <cmath>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/log/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"
#include "game/play/level_controller.h"
#include "game/props/pressure_plate.h"

namespace game {

namespace {
// Lying on its roof or its side: the vehicle's up points no higher than this.
constexpr float k_tipped_up_y = 0.3f;

const LevelInfo* level_of(const LevelController& c) {
    const int l = c.levelpref;
    if (l < 1 || l > static_cast<int>(c.levels.size())) {
        return nullptr;
    }
    return &c.levels[static_cast<std::size_t>(l - 1)];
}

float yaw_toward(glm::vec3 from, glm::vec3 to) {
    const glm::vec2 d(to.x - from.x, to.z - from.z);
    return glm::length(d) > 0.01f ? glm::degrees(std::atan2(d.x, d.y)) : 0.0f;
}
}  // namespace

// ---- registration -------------------------------------------------------
void describe([[maybe_unused]] engine::reflect::ClassBuilder<VehicleRecovery>& r) {
    r.field("checkpointRadius", &VehicleRecovery::checkpointRadius);
    r.field("watching", &VehicleRecovery::watching);
    r.field("offCourseDepth", &VehicleRecovery::offCourseDepth);
    r.field("upsideDownDelay", &VehicleRecovery::upsideDownDelay);
    r.field("fadeSeconds", &VehicleRecovery::fadeSeconds);
    r.field("lastCheckpoint", &VehicleRecovery::lastCheckpoint);
    r.field("recoveries", &VehicleRecovery::recoveries);
    r.field("fade", &VehicleRecovery::fade);
    r.field("recovering", &VehicleRecovery::recovering);
    r.op("Recover", &VehicleRecovery::Recover);
}
// -------------------------------------------------------------------------

void VehicleRecovery::start() {
    const LevelController* c = controller.get();
    const engine::Transform* t = c ? c->target.get() : nullptr;
    if (t) {
        start_ = t->position();
        start_yaw_ = t->euler_angles().y;
    }
    // Room for the longest course now, so a level begun later makes no
    // allocation in its frames.
    std::size_t most = 0;
    if (c) {
        for (const LevelInfo& level : c->levels) {
            most = std::max(most, level.checkPoints.size());
        }
    }
    marks_ = std::make_unique<Mark[]>(most);
    marks_room_ = most;
    marks_moved_.reserve(most);
}

void VehicleRecovery::mark_level(const LevelInfo& level) {
    const std::size_t n = level.checkPoints.size();
    if (n > marks_room_) {
        // A script added checkpoints after the start: not a steady frame.
        marks_ = std::make_unique<Mark[]>(n);
        marks_room_ = n;
        marks_moved_.reserve(n);
    }
    for (std::size_t i = 0; i < marks_count_; ++i) {
        marks_[i].moved.stop();
    }
    marks_count_ = n;
    marks_level_ = &level;
}

glm::vec2 VehicleRecovery::ground_of(Mark& mark, const engine::Transform& checkpoint) {
    if (mark.moved.transform() != &checkpoint) {
        // Another transform here, or the first look: read it and watch it.
        // (A watch whose transform died has stopped and names none.)
        mark.moved.start(checkpoint, marks_moved_);
        const glm::vec3 at = checkpoint.position();
        mark.ground = glm::vec2(at.x, at.z);
    }
    return mark.ground;
}

void VehicleRecovery::Recover() {
    if (recovering) {
        return;
    }
    recovering = true;
    put_ = false;
    fade_time_ = 0.0f;
    const LevelController* c = controller.get();
    const engine::Transform* t = c ? c->target.get() : nullptr;
    if (auto* body = t ? t->game_object().get_component<engine::Rigidbody>() : nullptr) {
        body->set_kinematic(true);  // held still through the fade out
    }
}

void VehicleRecovery::put_back() {
    LevelController* c = controller.get();
    engine::Transform* t = c ? c->target.get() : nullptr;
    if (!t) {
        return;
    }
    const LevelInfo* level = level_of(*c);
    glm::vec3 at = start_;
    float yaw = start_yaw_;
    if (level && lastCheckpoint >= 0 &&
        lastCheckpoint < static_cast<int>(level->checkPoints.size())) {
        if (const engine::Transform* cp =
                level->checkPoints[static_cast<std::size_t>(lastCheckpoint)].get()) {
            at = cp->position() + glm::vec3(0.0f, liftAbove, 0.0f);
            const std::size_t next = static_cast<std::size_t>(lastCheckpoint) + 1;
            const engine::Transform* ahead = next < level->checkPoints.size()
                                                 ? level->checkPoints[next].get()
                                                 : level->EndPoint.get();
            yaw = ahead ? yaw_toward(at, ahead->position()) : yaw;
        }
    }
    t->set_position(at);
    t->set_euler_angles({0.0f, yaw, 0.0f});
    if (auto* body = t->game_object().get_component<engine::Rigidbody>()) {
        body->set_kinematic(false);
        body->set_velocity(glm::vec3(0.0f));
        body->set_angular_velocity(glm::vec3(0.0f));
    }
    if (level) {
        press_plates_behind(*level);
    }
    ++recoveries;
    upside_down_ = 0.0f;
    engine::log_info("VehicleRecovery: back at checkpoint " + std::to_string(lastCheckpoint + 1));
}

void VehicleRecovery::press_plates_behind(const LevelInfo& level) const {
    // A plate belongs to the stretch of the way at its nearest checkpoint.
    // One at or before the checkpoint the vehicle is put back at would now
    // lie behind it, never to be driven over, and the lift or platform it
    // moves would stay down ahead: the level could not be finished. So it is
    // pressed here, as if the vehicle had taken it on the way.
    for (PressurePlate* plate : engine::world().find_components<PressurePlate>()) {
        const glm::vec3 at = plate->transform().position();
        int nearest = -1;
        float best = 0.0f;
        for (std::size_t i = 0; i < level.checkPoints.size(); ++i) {
            const engine::Transform* cp = level.checkPoints[i].get();
            if (!cp) {
                continue;
            }
            const float d =
                glm::length(glm::vec2(cp->position().x - at.x, cp->position().z - at.z));
            if (nearest < 0 || d < best) {
                nearest = static_cast<int>(i);
                best = d;
            }
        }
        if (nearest >= 0 && nearest <= lastCheckpoint) {
            plate->Press();
        }
    }
}

void VehicleRecovery::update() {
    LevelController* c = controller.get();
    engine::Transform* t = c ? c->target.get() : nullptr;
    if (!t || c->ended()) {
        return;
    }
    const float dt = engine::time().delta_time();
    if (recovering) {
        // Out to black over the first half, the vehicle moved there, back in.
        fade_time_ += dt;
        const float half = std::max(0.01f, fadeSeconds * 0.5f);
        if (!put_ && fade_time_ >= half) {
            put_back();
            put_ = true;
        }
        fade = std::clamp(fade_time_ < half ? fade_time_ / half : 2.0f - fade_time_ / half, 0.0f,
                          1.0f);
        if (put_ && fade_time_ >= 2.0f * half) {
            recovering = false;
            fade = 0.0f;
        }
        return;
    }

    // The checkpoints that moved since the last frame read their place again
    // (the rest keep theirs without being asked).
    marks_moved_.take([](engine::TransformWatch& w) {
        const glm::vec3 at = w.transform()->position();
        static_cast<Mark*>(w.owner())->ground = glm::vec2(at.x, at.z);
    });
    const glm::vec3 p = t->position();
    const LevelInfo* level = level_of(*c);
    // Below the ground no checkpoint counts, so none needs looking at.
    if (level && p.y > -1.0f) {
        if (level != marks_level_ || marks_count_ != level->checkPoints.size()) {
            mark_level(*level);
        }
        for (std::size_t i = static_cast<std::size_t>(lastCheckpoint + 1);
             i < level->checkPoints.size(); ++i) {
            const engine::Transform* cp = level->checkPoints[i].get();
            if (!cp) {
                continue;
            }
            const glm::vec2 at = ground_of(marks_[i], *cp);
            const glm::vec2 d(at.x - p.x, at.y - p.z);
            // The length is never below either side's size, so a checkpoint
            // that far off along x or z cannot be within the radius: the
            // root is taken only for the few that may be.
            if (std::fabs(d.x) < checkpointRadius && std::fabs(d.y) < checkpointRadius &&
                glm::length(d) < checkpointRadius) {
                lastCheckpoint = static_cast<int>(i);
            }
        }
    }
    upside_down_ = t->up().y < k_tipped_up_y ? upside_down_ + dt : 0.0f;
    const bool asked = engine::input().get_key_down(engine::key::r);
    if (asked || (watching && (p.y < -offCourseDepth || upside_down_ >= upsideDownDelay))) {
        Recover();
    }
}

}  // namespace game
