// Wheel colliders on Bullet's raycast vehicle, stepped in simulated time.
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::WheelCollider;

constexpr float k_mass = 1000.0f;
constexpr float k_radius = 0.35f;
constexpr float k_travel = 0.3f;
constexpr float k_spring = 30000.0f;
constexpr float k_hard_point_y = -0.1f;  // below the body's origin

struct Cart {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    // Owned by the world: the pointers dangle once the cart or a wheel is destroyed.
    std::array<WheelCollider*, 4> wheels{};  // FL FR RL RR
};

// A box on four wheels, its origin at the box's middle, facing +z.
Cart make_cart(PhysicsTest& t, glm::vec3 at = {0, 1, 0}) {
    Cart c;
    c.root = &t.world().create("Cart");
    c.root->transform().set_local_position(at);
    c.root->add_component<engine::BoxCollider>().size = {1.6f, 0.4f, 3.0f};
    c.body = &c.root->add_component<Rigidbody>();
    c.body->set_mass(k_mass);
    const std::array<glm::vec3, 4> corners{glm::vec3{-0.8f, k_hard_point_y, 1.2f},
                                           {0.8f, k_hard_point_y, 1.2f},
                                           {-0.8f, k_hard_point_y, -1.2f},
                                           {0.8f, k_hard_point_y, -1.2f}};
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject& w = t.world().create("Wheel" + std::to_string(i), c.root);
        w.transform().set_local_position(corners[i]);
        auto& wc = w.add_component<WheelCollider>();
        wc.radius = k_radius;
        wc.suspension_distance = k_travel;
        wc.spring = k_spring;
        wc.damper = 3000.0f;
        wc.friction = 1.5f;
        // Free-rolling unless a test says otherwise, so speeds below come
        // from the motor and brakes alone.
        wc.wheel_damping_rate = 0.0f;
        c.wheels[i] = &wc;
    }
    return c;
}

float sag() {
    // How far each spring gives under a quarter of the weight: 1000 * 9.81 / 4 = 2452 N, and 2452
    // / 30000 = 0.082 m, well within the 0.3 m of travel.
    return k_mass * engine::PhysicsWorld::k_gravity / 4.0f / k_spring;
}

float rpm_for(float speed) {
    // Speed over radius is radians per second; 60 / (2 pi) turns it into turns per minute. At 3.43
    // m/s that is 9.8 rad/s, or about 94 rpm.
    return speed / k_radius * 60.0f / (2.0f * std::numbers::pi_v<float>);
}

TEST_F(PhysicsTest, ACartRestsOnItsSprings) {
    ground();
    Cart cart = make_cart(*this);
    steps(150);
    for (WheelCollider* w : cart.wheels) {
        EXPECT_TRUE(w->is_grounded());
        EXPECT_NEAR(w->compression(), sag(), 0.05f * sag());
        EXPECT_NEAR(w->rpm(), 0.0f, 0.5f);
    }
    // The wheel's mounting point is radius plus the travel left above the ground, 0.35 + 0.3 -
    // 0.082 = 0.568, and the origin is 0.1 higher, at about 0.668.
    EXPECT_NEAR(cart.root->transform().position().y, k_radius + k_travel - sag() - k_hard_point_y,
                0.01f);
    EXPECT_GT(cart.root->transform().up().y, 0.9999f);
    EXPECT_EQ(error_lines(), 0);
}

TEST_F(PhysicsTest, MotorTorqueDrivesForwardThroughTheRadiusAndRpmFollowsTheGround) {
    ground();
    Cart cart = make_cart(*this);
    // The cart settles on its springs first, so that the torque acts on loaded wheels for the
    // whole second that is measured.
    steps(100);
    constexpr float k_torque = 300.0f;
    for (WheelCollider* w : cart.wheels) {
        w->motor_torque = k_torque;
    }
    steps(50);  // one second
    // Torque over radius is the push at the ground: 300 / 0.35 = 857 N a wheel, 3429 N in all,
    // giving 1000 kg a speed of 3.43 m/s after one second. Each tyre can hold about 1.5 * 2452 =
    // 3679 N, so none of them spins.
    const float expected = 4.0f * (k_torque / k_radius) / k_mass * 1.0f;
    const glm::vec3 v = cart.body->velocity();
    EXPECT_NEAR(v.z, expected, 0.05f * expected);
    EXPECT_NEAR(v.x, 0.0f, 0.01f);
    for (WheelCollider* w : cart.wheels) {
        EXPECT_NEAR(w->rpm(), rpm_for(v.z), 0.02f * rpm_for(v.z));
    }
}

// Brake torque opposes rolling and, strong enough, holds against the motor.
TEST_F(PhysicsTest, BrakeTorqueStopsOrHoldsTheWheelAsItsStrengthAllows) {
    struct Case {
        const char* name;
        float motor, brake, start_speed, speed_after_two_seconds;
    };
    // The brake takes its torque off the motor's: a net 200 gives about 4.57 m/s after two
    // seconds, where the full 300 gives 6.86.
    const float weak_push = 4.0f * ((300.0f - 100.0f) / k_radius) / k_mass * 2.0f;
    const float full_push = 4.0f * (300.0f / k_radius) / k_mass * 2.0f;
    const std::vector<Case> cases = {
        {"brake stops a rolling cart", 0, 2000, 8, 0},
        {"brake holds against a weaker motor", 300, 2000, 0, 0},
        {"weak brake only slows the motor", 300, 100, 0, weak_push},
        {"negative brake counts as none", 300, -500, 0, full_push},
        {"rolling with neither keeps going", 0, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ground();
        Cart cart = make_cart(*this);
        steps(100);
        // Set after the cart has settled, so the two seconds run from this speed with all the
        // wheels already carrying weight.
        cart.body->set_velocity({0, 0, c.start_speed});
        for (WheelCollider* w : cart.wheels) {
            w->motor_torque = c.motor;
            w->brake_torque = c.brake;
        }
        steps(100);
        // The fixed 0.05 leaves a margin for the cases that expect zero, where a purely relative
        // tolerance would demand an exact match.
        EXPECT_NEAR(cart.body->velocity().z, c.speed_after_two_seconds,
                    0.05f * c.speed_after_two_seconds + 0.05f);
        world().destroy_all();
    }
}

TEST_F(PhysicsTest, APositiveSteerAngleTurnsTowardPlusX) {
    ground();
    Cart cart = make_cart(*this);
    steps(100);
    cart.body->set_velocity({0, 0, 5});
    cart.wheels[0]->steer_angle = 20.0f;
    cart.wheels[1]->steer_angle = 20.0f;
    steps(100);
    const float heading = cart.root->transform().euler_angles().y;
    // With 2.4 m between the axles, 20 degrees gives a turning radius of about 6.6 m, and 10 m of
    // travel along it turns the cart by about 87 degrees. The bounds leave room for slip while
    // still telling the direction of the turn.
    EXPECT_GT(heading, 30.0f);
    EXPECT_LT(heading, 180.0f);
    EXPECT_GT(cart.root->transform().position().x, 1.0f);
}

TEST_F(PhysicsTest, TheWheelPoseFollowsSuspensionAndSteeringAndPlacesTheModel) {
    ground();
    Cart cart = make_cart(*this);
    GameObject& model = world().create("Tyre");
    // The tyre object is not a child of the cart, so it can reach the wheel's pose only if the
    // wheel writes it there.
    cart.wheels[0]->model = model.transform();
    cart.wheels[0]->steer_angle = 25.0f;
    steps(150);
    glm::vec3 position;
    glm::quat rotation;
    cart.wheels[0]->get_world_pose(position, rotation);
    // The wheel object stays at the top of the suspension; the pose returned above moves below it.
    const glm::vec3 top = cart.wheels[0]->transform().position();
    EXPECT_NEAR(position.x, top.x, 1e-3f);
    EXPECT_NEAR(position.z, top.z, 1e-3f);
    // The wheel hangs by the travel that the spring has not taken up, here about 0.3 - 0.082 =
    // 0.218 m.
    EXPECT_NEAR(top.y - position.y, k_travel - cart.wheels[0]->compression(), 1e-3f);
    EXPECT_NEAR(position.y, k_radius, 0.01f);              // the tyre sits on the ground
    const glm::vec3 axle = rotation * glm::vec3(1, 0, 0);  // spin leaves the axle alone
    const glm::vec3 steered_axle = engine::math::euler(0, 25, 0) * glm::vec3(1, 0, 0);
    // A dot product of 1 between unit vectors means the same direction, so a reversed axle would
    // fail as well.
    EXPECT_NEAR(glm::dot(axle, steered_axle), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(model.transform().position() - position), 0.0f, 1e-4f);
}

TEST_F(PhysicsTest, ALargerRadiusRaisesTheCartAtOnce) {
    ground();
    Cart cart = make_cart(*this);
    steps(150);
    const float before = cart.root->transform().position().y;
    for (WheelCollider* w : cart.wheels) {
        // The radius changes on a cart that is already standing. The load and so the sag stay the
        // same, which is why the body should rise by the full 0.15.
        w->radius = k_radius + 0.15f;
    }
    steps(150);
    EXPECT_NEAR(cart.root->transform().position().y - before, 0.15f, 0.01f);
}

// A wheel's mounting and settings are handed to Bullet again only when
// they change; each change below, made while the cart rests, must still
// reach it within the step.
TEST_F(PhysicsTest, AWheelMovedOrRetunedOnTheWayIsTakenAtOnce) {
    struct Case {
        const char* change;
        void (*apply)(WheelCollider&);
        float drop;  // how much lower the cart settles
    };
    const Case cases[] = {
        {"hard points 0.15 m higher",
         [](WheelCollider& w) {
             engine::Transform& t = w.transform();
             t.set_local_position(t.local_position() + glm::vec3(0.0f, 0.15f, 0.0f));
         },
         0.15f},
        {"springs half as stiff", [](WheelCollider& w) { w.spring = k_spring * 0.5f; }, sag()},
    };
    // A cart of its own for each change, side by side on one ground.
    ground();
    std::vector<Cart> carts;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        carts.push_back(make_cart(*this, {static_cast<float>(i) * 10.0f - 10.0f, 1.0f, 0.0f}));
    }
    steps(150);
    std::vector<float> before;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        before.push_back(carts[i].root->transform().position().y);
        for (WheelCollider* w : carts[i].wheels) {
            cases[i].apply(*w);
        }
    }
    steps(150);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].change);
        EXPECT_NEAR(before[i] - carts[i].root->transform().position().y, cases[i].drop, 0.01f);
    }
}

TEST_F(PhysicsTest, LosingAWheelRebuildsTheVehicleWithoutIt) {
    ground();
    Cart cart = make_cart(*this);
    steps(100);
    // This leaves wheels[3] dangling, so the rest of the test uses the other three.
    world().destroy(cart.wheels[3]->game_object());  // rear right
    steps(100);
    const glm::vec3 up = cart.root->transform().up();
    // The up vector tips toward the low side: positive x is right and negative z is the rear,
    // which together point at the missing corner.
    EXPECT_GT(up.x, 0.02f);  // leaning onto the missing right corner
    EXPECT_LT(up.z, -0.02f);
    // It rocks onto the diagonal its two neighbours make; the far wheel lifts.
    EXPECT_TRUE(cart.wheels[1]->is_grounded());
    EXPECT_TRUE(cart.wheels[2]->is_grounded());
}

TEST_F(PhysicsTest, TheDebugViewOutlinesCollidersAndEachWheelsRay) {
    ground();
    Cart cart = make_cart(*this);
    steps(100);
    engine::DebugLines lines;
    physics->collect_debug_lines(lines);
    // Twelve edges each for the ground and the cart's box.
    EXPECT_GE(lines.size(), 24u);  // at least the two boxes' edges
    for (WheelCollider* w : cart.wheels) {
        glm::vec3 centre;
        glm::quat rotation;
        w->get_world_pose(centre, rotation);
        // One matching line among all those collected is enough, so the test does not depend on
        // their order or on what else is drawn.
        bool ray_drawn = false;
        for (const engine::DebugLine& l : lines) {
            // From the wheel's centre to where its ray meets the ground.
            ray_drawn =
                ray_drawn || (glm::length(l.from - centre) < 0.02f && std::abs(l.to.y) < 0.02f &&
                              std::abs(l.to.x - centre.x) < 0.02f);
        }
        EXPECT_TRUE(ray_drawn) << w->game_object().name();
    }
    // No step runs between the two calls, so the same scene must give the same number of lines.
    // Appending to the list would double it.
    const std::size_t count = lines.size();
    physics->collect_debug_lines(lines);  // collecting again starts afresh
    EXPECT_EQ(lines.size(), count);
}

TEST_F(PhysicsTest, AWheelWithoutABodyAboveItSaysSoOnce) {
    ground();
    GameObject& stray = world().create("Stray");
    stray.add_component<WheelCollider>();
    steps(3);
    ball("Ball", {5, 1, 0});  // a later change re-examines the world
    steps(3);
    EXPECT_TRUE(logged("WheelCollider on 'Stray' has no Rigidbody on its object or above it"));
    // One error in six steps means that neither the repeated steps nor the second look at the
    // world, caused by the ball, reports the stray wheel again.
    EXPECT_EQ(error_lines(), 1);
}

// Rolling resistance: a coasting cart loses the documented share of its
// speed, never rolls backwards, and rolls on when the rate is 0.
TEST_F(PhysicsTest, WheelDampingRateSlowsACoastingCartAndNeverReversesIt) {
    struct Row {
        float rate;  // per second
        float low;   // speed after 5 s from 10 m/s, bounds
        float high;
    };
    // 10 * exp(-rate * 5): 10, 6.07, 0.82 (the tyres' own slip takes a
    // little more). At rate 0 it rolls on: it may keep all its speed but
    // never gain any.
    const Row rows[] = {{0.0f, 9.5f, 10.001f}, {0.1f, 5.6f, 6.2f}, {0.5f, 0.6f, 0.95f}};
    ground(0.0f, {100.0f, 1.0f, 400.0f});
    for (const Row& row : rows) {
        Cart cart = make_cart(*this, {0, 1, -150});
        for (WheelCollider* w : cart.wheels) {
            w->wheel_damping_rate = row.rate;
        }
        steps(100);
        cart.body->set_velocity({0, 0, 10});
        steps(250);
        const float v = cart.body->velocity().z;
        EXPECT_GT(v, row.low) << "rate " << row.rate;
        EXPECT_LT(v, row.high) << "rate " << row.rate;
        steps(3000);  // a minute on: at rest, not rolling back
        EXPECT_GE(cart.body->velocity().z, -0.01f) << "rate " << row.rate;
        cart.root->set_active(false);
        world().destroy(*cart.root);
        steps(1);
    }
    // A driven wheel is the motor's: the same push gives the same speed
    // whatever the rate.
    float driven[2] = {};
    for (int i = 0; i < 2; ++i) {
        Cart cart = make_cart(*this, {0, 1, -150});
        steps(100);
        for (WheelCollider* w : cart.wheels) {
            w->wheel_damping_rate = i == 0 ? 0.0f : 0.5f;
            w->motor_torque = 300.0f;
        }
        steps(100);
        driven[i] = cart.body->velocity().z;
        world().destroy(*cart.root);
        steps(1);
    }
    EXPECT_GT(driven[0], 1.0f);
    EXPECT_NEAR(driven[1], driven[0], 0.01f);
}

// Values that are not numbers, or finite but absurd (a motor power of 3e38
// makes a torque of 3e38), written into a wheel never reach the body.
TEST_F(PhysicsTest, WheelFieldsThatAreNotNumbersOrAbsurdLeaveTheBodyFinite) {
    struct Row {
        const char* what;
        std::function<void(WheelCollider&)> poison;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Row> rows = {
        {"motor torque 3e38", [](WheelCollider& w) { w.motor_torque = 3e38f; }},
        {"motor torque -inf", [inf](WheelCollider& w) { w.motor_torque = -inf; }},
        {"motor torque NaN", [nan](WheelCollider& w) { w.motor_torque = nan; }},
        {"brake torque inf", [inf](WheelCollider& w) { w.brake_torque = inf; }},
        {"steer angle NaN", [nan](WheelCollider& w) { w.steer_angle = nan; }},
        {"radius NaN", [nan](WheelCollider& w) { w.radius = nan; }},
        {"spring inf", [inf](WheelCollider& w) { w.spring = inf; }},
        {"damper NaN", [nan](WheelCollider& w) { w.damper = nan; }},
        {"damping rate NaN", [nan](WheelCollider& w) { w.wheel_damping_rate = nan; }},
        {"mounting NaN",
         [nan](WheelCollider& w) {
             w.transform().set_local_position({nan, 0.0f, 0.0f});
         }},
    };
    ground();
    for (const Row& row : rows) {
        Cart cart = make_cart(*this);
        steps(50);
        for (WheelCollider* w : cart.wheels) {
            row.poison(*w);
        }
        steps(50);
        const glm::vec3 p = cart.root->transform().position();
        EXPECT_TRUE(engine::math::is_finite(p)) << row.what;
        EXPECT_TRUE(engine::math::is_finite(cart.body->velocity())) << row.what;
        EXPECT_LT(glm::length(p), 1.0e4f) << row.what;
        world().destroy(*cart.root);
        steps(1);
    }
}

}  // namespace
}  // namespace physics_test
