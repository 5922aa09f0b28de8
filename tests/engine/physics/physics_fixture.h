#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"
#include "support/engine_fixture.h"
#include "support/log_lines.h"

namespace physics_test {

// An engine with a physics world attached as the game session attaches it,
// stepped one fixed step (0.02 s) per frame.
class PhysicsTest : public test::EngineFixture {
  public:
    // Helpers outside the fixture build scenes through these.
    using EngineFixture::eng;
    using EngineFixture::physics;
    using EngineFixture::world;
    PhysicsTest() {
        with_physics();
        // Cleared after physics is attached, so messages from the setup itself do not count in
        // error_lines().
        engine::log().clear_capture();
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            // One frame covers exactly one fixed step, so n is also simulated time: steps(50) is
            // one second.
            eng->run_frame(engine::Time::k_fixed_step);
        }
    }

    // A static box whose top face is at y = top.
    engine::GameObject& ground(float top = 0.0f, glm::vec3 size = {100.0f, 1.0f, 100.0f}) {
        engine::GameObject& g = world().create("Ground");
        g.transform().set_local_position({0.0f, top - size.y * 0.5f, 0.0f});
        g.add_component<engine::BoxCollider>().size = size;
        return g;
    }
    engine::GameObject& ball(const char* name, glm::vec3 at, float radius = 0.5f,
                             float mass = 1.0f) {
        engine::GameObject& b = world().create(name);
        b.transform().set_local_position(at);
        b.add_component<engine::SphereCollider>().radius = radius;
        b.add_component<engine::Rigidbody>().set_mass(mass);
        return b;
    }

    static int error_lines() {
        return test::count_logged(
            {.how = test::LogMatch::How::part, .level = engine::LogLevel::error});
    }
    static bool logged(std::string_view prefix) {
        return test::logged({.text = prefix, .how = test::LogMatch::How::start});
    }
};

// Writes down every trigger and contact its object hears.
class Recorder : public engine::Behaviour {
  public:
    void on_trigger_enter(engine::Collider& other) override {
        triggers.push_back(other.game_object().name());
    }
    void on_collision_enter(const engine::Collision& c) override {
        collisions.push_back(c);
        // The "?" keeps this list the same length as collisions when there is no collider. Names
        // are stored as strings and outlive the other object; the pointers inside the stored
        // Collision do not.
        collided_with.push_back(c.collider ? c.collider->game_object().name() : "?");
    }
    std::vector<std::string> triggers;
    std::vector<engine::Collision> collisions;
    std::vector<std::string> collided_with;
};

}  // namespace physics_test
