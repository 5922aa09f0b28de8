#include "game/vehicle/key_pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"
#include "game/vehicle/route_follower.h"

namespace game {

namespace {
constexpr std::size_t k_seen_frames =
    128;                                // over a second of looks at any frame rate the game runs
constexpr float k_moving_speed = 0.5f;  // m/s: faster than this, the start hold is over
constexpr float k_stuck_speed = 0.6f;
constexpr float k_stuck_seconds = 2.5f;
constexpr float k_reverse_seconds = 1.6f;
constexpr float k_look_ahead = 6.0f;          // metres ahead at standstill
constexpr float k_look_per_speed = 0.5f;      // further per m/s
constexpr float k_turn_anticipation = 0.35f;  // seconds of the yaw rate it allows for
constexpr float k_brake_margin = 4.0f;        // m/s above the speed wanted before it brakes
constexpr float k_lift_margin = 0.8f;         // m/s above it before it lifts off Up
constexpr float k_pi = 3.14159265f;
}  // namespace

// ---- registration -------------------------------------------------------
void describe([[maybe_unused]] engine::reflect::ClassBuilder<KeyPilot>& r) {
    r.field("Route", &KeyPilot::Route);
    r.field("Reaction", &KeyPilot::Reaction);
    r.field("MinPress", &KeyPilot::MinPress);
    r.field("SightDistance", &KeyPilot::SightDistance);
    r.field("CruiseSpeed", &KeyPilot::CruiseSpeed);
    r.field("CornerSpeed", &KeyPilot::CornerSpeed);
    r.field("Target", &KeyPilot::Target);
    r.field("Arrived", &KeyPilot::Arrived);
    r.field("Recoveries", &KeyPilot::Recoveries);
    r.field("Slips", &KeyPilot::Slips);
    r.field("SlipShort", &KeyPilot::SlipShort);
    r.field("Slipped", &KeyPilot::Slipped);
    r.field("MovingSince", &KeyPilot::MovingSince);
    r.field("CrossedFinish", &KeyPilot::CrossedFinish);
}
// -------------------------------------------------------------------------

void KeyPilot::start() {
    body_ = game_object().get_component<engine::Rigidbody>();
    seen_.assign(k_seen_frames, Seen{-1.0f, {}, {}, 0.0f, 0.0f});
    next_seen_ = 0;
    held_.fill(false);
    changed_at_.fill(-1.0f);
}

void KeyPilot::on_trigger_enter(engine::Collider& other) {
    if (other.game_object().compare_tag("FinishLine")) {
        CrossedFinish = true;
    }
}

void KeyPilot::want(Key k, bool on, float now) {
    const auto i = static_cast<std::size_t>(k);
    if (held_[i] == on || now - changed_at_[i] < MinPress) {
        return;
    }
    // One of a pair at a time: the other is let go first, and the press
    // waits until that release has lasted its own minimum.
    const Key other = k == up ? down : k == down ? up : k == left ? right : left;
    const auto o = static_cast<std::size_t>(other);
    if (on && held_[o]) {
        if (now - changed_at_[o] >= MinPress) {
            held_[o] = false;
            changed_at_[o] = now;
        }
        return;
    }
    held_[i] = on;
    changed_at_[i] = now;
}

void KeyPilot::choose_slips(glm::vec3 from) {
    slips_chosen_ = true;
    slip_before_.clear();
    std::vector<std::pair<float, int>> legs;
    glm::vec3 prev = from;
    for (std::size_t i = 0; i < Route.size(); ++i) {
        legs.emplace_back(glm::length(glm::vec2(Route[i].x - prev.x, Route[i].z - prev.z)),
                          static_cast<int>(i));
        prev = Route[i];
    }
    // Longest first; of equal legs the earlier, so the choice is the same
    // on every run.
    std::stable_sort(legs.begin(), legs.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; k < legs.size() && static_cast<int>(k) < Slips; ++k) {
        if (legs[k].first > SlipShort) {
            slip_before_.push_back(legs[k].second);
        }
    }
    std::sort(slip_before_.begin(), slip_before_.end());
}

bool KeyPilot::slip(glm::vec3 at, float now) {
    const auto r = static_cast<std::size_t>(recover);
    if (held_[r]) {
        if (now - changed_at_[r] >= MinPress) {
            held_[r] = false;
            changed_at_[r] = now;
        }
        return held_[r];
    }
    if (slip_before_.empty() || slip_before_.front() != Target) {
        return false;
    }
    const glm::vec3 end = Route[static_cast<std::size_t>(Target)];
    if (glm::length(glm::vec2(end.x - at.x, end.z - at.z)) > SlipShort) {
        return false;
    }
    slip_before_.erase(slip_before_.begin());
    ++Slipped;
    held_[r] = true;
    changed_at_[r] = now;
    return true;
}

bool KeyPilot::in_sight(glm::vec3 from, float heading, glm::vec3 point) const {
    const glm::vec2 d(point.x - from.x, point.z - from.z);
    const float dist = glm::length(d);
    if (dist > SightDistance) {
        return false;
    }
    if (dist < ReachRadius) {
        return true;
    }
    const float bearing =
        engine::math::delta_angle(glm::degrees(heading), glm::degrees(std::atan2(d.x, d.y)));
    return std::abs(bearing) <= SightHalfAngle;
}

void KeyPilot::update() {
    engine::Rigidbody* body = body_.get();
    if (Route.empty() || !body || seen_.empty()) {
        return;
    }
    const float now = static_cast<float>(engine::time().time);
    engine::Transform& t = transform();
    const glm::vec3 f = t.forward();
    const glm::vec3 velocity = body->velocity();
    seen_[next_seen_] = Seen{now, t.position(), velocity, std::atan2(f.x, f.z),
                             glm::dot(body->angular_velocity(), t.up())};
    next_seen_ = (next_seen_ + 1) % seen_.size();
    if (MovingSince < 0.0f && glm::length(velocity) > k_moving_speed) {
        MovingSince = now;
    }
    if (!slips_chosen_) {
        choose_slips(t.position());
    }
    // Where it is now, not where it saw itself: the slip is asked for, not
    // answered.
    if (slip(t.position(), now)) {
        return;
    }

    // What it saw Reaction seconds ago (the newest look at least that old),
    // carried on by the motion it saw then.
    const Seen* look = nullptr;
    for (const Seen& s : seen_) {
        if (s.time >= 0.0f && s.time <= now - Reaction && (!look || s.time > look->time)) {
            look = &s;
        }
    }
    if (!look) {
        return;  // the first fraction of a second: nothing seen long enough ago
    }
    const float lag = now - look->time;
    const glm::vec3 position = look->position + look->velocity * lag;
    const float heading = look->heading + look->yaw_rate * lag;
    const glm::vec2 dir(std::sin(heading), std::cos(heading));
    const float forward_speed = glm::dot(glm::vec2(look->velocity.x, look->velocity.z), dir);
    const float speed = glm::length(glm::vec2(look->velocity.x, look->velocity.z));

    RouteFollower route(Route, Target, Arrived);
    route.advance(position, ReachRadius);
    if (Arrived) {
        for (int k = 0; k < key_count; ++k) {
            want(static_cast<Key>(k), false, now);
        }
        return;
    }

    const glm::vec3 aim = route.look_point(
        position, std::min(k_look_ahead + k_look_per_speed * speed, SightDistance));
    const glm::vec2 to_aim(aim.x - position.x, aim.z - position.z);
    const float bearing = engine::math::delta_angle(glm::degrees(heading),
                                                    glm::degrees(std::atan2(to_aim.x, to_aim.y)));
    // The turn already under way eats into the bearing: let go before the
    // nose reaches the line, as a player does who sees it swinging.
    const float swing = bearing - glm::degrees(look->yaw_rate) * k_turn_anticipation;

    // Only the corners it can see slow it.
    const float bend = route.sharpest_bend(
        position, [&](glm::vec3 corner, float) { return in_sight(position, heading, corner); });
    const float share = std::clamp(bend / (0.5f * k_pi), 0.0f, 1.0f);
    float wanted = engine::math::lerp(CruiseSpeed, CornerSpeed, share);
    wanted =
        std::min(wanted, engine::math::lerp(CruiseSpeed, CornerSpeed, std::abs(bearing) / 30.0f));

    if (now < reverse_until_) {
        want(up, false, now);
        want(down, true, now);
        want(reverse_right_ ? right : left, true, now);
        want(reverse_right_ ? left : right, false, now);
        return;
    }
    if (held_[up] && speed < k_stuck_speed && MovingSince >= 0.0f) {
        stuck_time_ += static_cast<float>(engine::time().delta);
        if (stuck_time_ > k_stuck_seconds) {
            stuck_time_ = 0.0f;
            reverse_until_ = now + k_reverse_seconds;
            reverse_right_ = bearing < 0.0f;  // backing, the wheels turned the other way
            ++Recoveries;
        }
    } else {
        stuck_time_ = 0.0f;
    }

    want(right, swing > SteerDeadBand, now);
    want(left, swing < -SteerDeadBand, now);
    if (forward_speed > wanted + k_brake_margin) {
        want(up, false, now);
        want(down, true, now);
    } else {
        want(down, false, now);
        if (forward_speed < wanted) {
            want(up, true, now);
        } else if (forward_speed > wanted + k_lift_margin) {
            want(up, false, now);
        }
    }
}

}  // namespace game
