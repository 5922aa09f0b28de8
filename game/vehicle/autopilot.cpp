#include "game/vehicle/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/key_code.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"
#include "game/vehicle/route_follower.h"

namespace game {

namespace {
constexpr int k_handbrake_key = 32;      // the space bar, as the drive controller reads it
constexpr float k_stuck_speed = 0.6f;    // m/s: slower than this while driving on counts as stuck
constexpr float k_stuck_seconds = 2.5f;  // before it backs off
constexpr float k_reverse_seconds = 1.6f;
constexpr float k_throttle_gain = 0.35f;  // throttle per m/s of speed wanted
}  // namespace

void describe([[maybe_unused]] engine::reflect::ClassBuilder<Autopilot>& r) {
    r.field("Route", &Autopilot::Route);
    r.field("CruiseSpeed", &Autopilot::CruiseSpeed);
    r.field("CornerSpeed", &Autopilot::CornerSpeed);
    r.field("SteeringAngle", &Autopilot::SteeringAngle);
    r.field("ReachRadius", &Autopilot::ReachRadius);
    r.field("Target", &Autopilot::Target);
    r.field("Arrived", &Autopilot::Arrived);
    r.field("Recoveries", &Autopilot::Recoveries);
    r.field("CrossedFinish", &Autopilot::CrossedFinish);
}

void Autopilot::start() {
    body_ = game_object().get_component<engine::Rigidbody>();
}

void Autopilot::on_enable() {
    if (!input_source_.attached()) {
        input_source_ = engine::input().add_source(this);
    }
}

void Autopilot::on_disable() {
    if (input_source_.attached()) {
        input_source_.reset();
        engine::Input& in = engine::input();
        in.set_axis("Vertical", 0.0f);
        in.set_axis("Horizontal", 0.0f);
    }
}

void Autopilot::on_destroy() {
    on_disable();
}

void Autopilot::on_trigger_enter(engine::Collider& other) {
    if (other.game_object().compare_tag("FinishLine")) {
        CrossedFinish = true;
    }
}

void Autopilot::poll(engine::Input& input) {
    if (!started()) {
        return;
    }
    // Input is read before the frame's time advances; the last frame's time
    // is what the stuck and reverse timers count.
    const glm::vec2 d = decide(static_cast<float>(engine::time().delta));
    input.set_axis("Horizontal", d.x);
    input.set_axis("Vertical", d.y);
    input.set_key(k_handbrake_key, Arrived);
}

glm::vec2 Autopilot::decide(float dt) {
    engine::Rigidbody* body = body_.get();
    if (Route.empty() || !body) {
        return {0.0f, 0.0f};
    }
    engine::Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::vec3 velocity = body->velocity();
    const float forward_speed = glm::dot(velocity, t.forward());
    const float speed = glm::length(glm::vec2(velocity.x, velocity.z));

    RouteFollower route(Route, Target, Arrived);
    route.advance(position, ReachRadius);
    if (Arrived) {
        return {0.0f, 0.0f};
    }

    const glm::vec3 aim = route.look_point(position, LookAhead + LookAheadPerSpeed * speed);
    const glm::vec3 local = t.inverse_transform_point(aim);
    const float bearing = glm::degrees(std::atan2(local.x, std::max(local.z, 0.001f)));
    float steer = std::clamp(bearing / std::max(SteeringAngle, 1.0f), -1.0f, 1.0f);
    if (local.z < 0.0f) {
        steer = local.x >= 0.0f ? 1.0f : -1.0f;  // the aim is behind: turn hard toward it
    }

    // Slow for what comes: the sharper the bend ahead, the slower.
    const float reach = 8.0f + 1.2f * speed;
    const float bend =
        route.sharpest_bend(position, [reach](glm::vec3, float metres) { return metres <= reach; });
    const float share = std::clamp(bend / (0.5f * 3.14159265f), 0.0f, 1.0f);
    float wanted = engine::math::lerp(CruiseSpeed, CornerSpeed, share);
    wanted = std::min(wanted, engine::math::lerp(CruiseSpeed, CornerSpeed, std::abs(steer)));
    float throttle = std::clamp((wanted - forward_speed) * k_throttle_gain, -1.0f, 1.0f);

    // Backing off: something holds the vehicle, so reverse with the wheels
    // turned the other way, then try again.
    if (reverse_time_ > 0.0f) {
        reverse_time_ -= dt;
        return {reverse_steer_, -1.0f};
    }
    if (throttle > 0.3f && speed < k_stuck_speed) {
        stuck_time_ += dt;
        if (stuck_time_ > k_stuck_seconds) {
            stuck_time_ = 0.0f;
            reverse_time_ = k_reverse_seconds;
            reverse_steer_ = -steer;
            ++Recoveries;
        }
    } else {
        stuck_time_ = 0.0f;
    }
    return {steer, throttle};
}

}  // namespace game
