// The suspension rig against recorded wheel states: the physics-step pose,
// the geometry steps, the tuning panel and the validation step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/gui/recording_gui.h"
#include "engine/math/math.h"
#include "engine/physics/wheel_collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/store/memory_store.h"
#include "game/vehicle/suspension_offroad_car.h"
#include "support/game_parts.h"

namespace {

using game::SuspensionOffroadCar;

// Signed turn about z from `before` to `after` (local rotations), degrees.
float turn_about_z(glm::quat before, glm::quat after) {
    // The relative rotation in the frame of the first one. For a turn of a degrees about z, z is
    // sin(a/2) and w is cos(a/2), so twice their arctangent gives the angle with its sign: 10
    // degrees has z = 0.087 and w = 0.996. Only z and w are read, so a tilt about another axis
    // would not show here.
    const glm::quat d = glm::inverse(before) * after;
    return glm::degrees(2.0f * std::atan2(d.z, d.w));
}

// Euler angles may read from 0 to 360, so 330 is turned into -30 here; without that, turns to the
// left could not be compared with negative angles. The axis is 0 for x, 1 for y and 2 for z.
float heading(const engine::Transform& t, int axis) {
    return engine::math::delta_angle(0.0f, t.local_euler_angles()[axis]);
}

// A rig without a physics world: the wheel colliders hold what the test
// gives them, and the test runs the physics-step pose by hand.
class RigAtRest : public ::testing::Test {
  protected:
    // Builds an engine around this fixture's own store and scene list, while the templates and
    // classes come from the shared test::game(). The tests run no frame on it, so once set up a
    // rig acts only when a test calls its methods.
    RigAtRest() {
        engine::Engine::Config c;
        c.store = &store;
        c.scenes = &catalogue;
        c.resources = &test::game().templates;
        c.classes = &test::game().classes;
        eng = std::make_unique<engine::Engine>(c);
    }
    // Makes a fresh rig from the named template on each call, so cases in a loop start from the
    // template's values and not from what the case before left.
    SuspensionOffroadCar& vehicle(const char* name) {
        engine::GameObject* root = eng->resources().instantiate(world(), name);
        EXPECT_NE(root, nullptr);
        auto* rig = root->get_component<SuspensionOffroadCar>();
        EXPECT_NE(rig, nullptr);
        return *rig;
    }
    engine::World& world() { return eng->world(); }
    static void steps(SuspensionOffroadCar& rig, int n) {
        for (int i = 0; i < n; ++i) {
            rig.fixed_update();
        }
    }

    // The engine is given pointers to the store and the catalogue. Members are destroyed in
    // reverse order, so these two must stay declared above eng to outlive it.
    engine::MemoryStore store;
    engine::SceneCatalogue catalogue;
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(RigAtRest, TheShownSteeringFollowsTheWheelsAtSteeringSpeed) {
    struct Case {
        float steering_speed;
        float wheel_angle;
        int steps;
        float shown;
    };
    // 0 to 30 degrees at 70 a second takes 0.43 s: 21 steps of 0.02 s fall
    // short, the 22nd arrives.
    const std::vector<Case> cases = {
        {70, 30, 1, 1.4f}, {70, 30, 21, 29.4f}, {70, 30, 22, 30},
        {70, 30, 40, 30},  {200, -30, 7, -28},  {200, -30, 8, -30},
    };
    // At 200 degrees a second a step is 4 degrees: seven steps give -28, and the eighth would give
    // -32 but stops at the wheels' -30.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.steering_speed) + " deg/s to " +
                     std::to_string(c.wheel_angle) + " in " + std::to_string(c.steps));
        SuspensionOffroadCar& rig = vehicle("OffroadTruck");
        rig.SteeringSpeed = c.steering_speed;
        rig.Wheels[0].wheelCollider->steer_angle = c.wheel_angle;
        rig.Wheels[1].wheelCollider->steer_angle = c.wheel_angle;
        steps(rig, c.steps);
        EXPECT_NEAR(rig.smoothed_steering_angle(), c.shown, 1e-4f);
        EXPECT_NEAR(heading(*rig.Wheels[0].Knuckle, 1), c.shown, 1e-3f);
        EXPECT_NEAR(heading(*rig.Wheels[1].Knuckle, 1), c.shown, 1e-3f);
        EXPECT_NEAR(heading(*rig.otherElements.SteeringRod, 1), -c.shown, 1e-3f);
        // The steering column's pivot turns SteeringAngleMultiplier times as far.
        const glm::vec3 pivot = rig.otherElements.SteeringShaft2->local_euler_angles();
        EXPECT_NEAR(
            engine::math::delta_angle(270.0f + c.shown * rig.SteeringAngleMultiplier, pivot.y),
            0.0f, 1e-2f);
        EXPECT_FALSE(rig.Wheels[2].Knuckle);  // rear wheels never show steering
        // The physics wheels steer at once.
        EXPECT_EQ(rig.Wheels[0].wheelCollider->steer_angle, c.wheel_angle);
    }
}

// The rate per step is the collider's rpm divided by 9.3, so 93 gives 10 degrees. Both a
// four-wheeled and a six-wheeled rig are run, because only the latter has the rear-rear shaft.
TEST_F(RigAtRest, NinetyThreeRpmSpinsTheJointsAndShaftsTenDegreesAStep) {
    for (const char* name : {"OffroadTruck", "SixWheelHauler"}) {
        SCOPED_TRACE(name);
        SuspensionOffroadCar& rig = vehicle(name);
        for (game::OffroadWheel& w : rig.Wheels) {
            w.wheelCollider->set_rpm(93.0f);
        }
        game::OtherOffroadElements& e = rig.otherElements;
        const glm::quat hub = rig.Wheels[3].SteeringJoint1->local_rotation();
        const glm::quat joint = rig.Wheels[0].SteeringJoint2->local_rotation();
        const glm::quat front4 = e.FrontCardan4->local_rotation();
        const glm::quat front1 = e.FrontCardan1->local_rotation();
        const glm::quat rear4 = e.RearCardan4->local_rotation();
        steps(rig, 1);
        EXPECT_NEAR(rig.Wheels[0].AngularVelocity, 10.0f, 1e-5f);
        EXPECT_NEAR(turn_about_z(hub, rig.Wheels[3].SteeringJoint1->local_rotation()), 10.0f,
                    1e-3f);
        EXPECT_NEAR(turn_about_z(joint, rig.Wheels[0].SteeringJoint2->local_rotation()), 10.0f,
                    1e-3f);
        EXPECT_NEAR(turn_about_z(front4, e.FrontCardan4->local_rotation()), 10.0f, 1e-3f);
        EXPECT_NEAR(turn_about_z(front1, e.FrontCardan1->local_rotation()), -10.0f, 1e-3f);
        EXPECT_NEAR(turn_about_z(rear4, e.RearCardan4->local_rotation()), 10.0f, 1e-3f);
        if (rig.Wheels.size() == 6) {
            // The rear-rear shaft's far flange turns backwards too.
            const glm::quat rr4 = e.RearRearCardan4->local_rotation();
            // Both are read after the first step, so the second step alone is measured and the
            // expected turn is one step's 10 degrees, not 20.
            const glm::quat rr1 = e.RearRearCardan1->local_rotation();
            steps(rig, 1);
            EXPECT_NEAR(turn_about_z(rr4, e.RearRearCardan4->local_rotation()), -10.0f, 1e-3f);
            EXPECT_NEAR(turn_about_z(rr1, e.RearRearCardan1->local_rotation()), -10.0f, 1e-3f);
        } else {
            EXPECT_FALSE(e.RearRearCardan1);
        }
    }
}

// With EVPConnected set, a step leaves AngularVelocity as it was and does not take it from the
// rpm: it stays 0 here despite 300 rpm, and the joints stand still. Steering runs as usual.
TEST_F(RigAtRest, WithTheSpinSuppliedFromOutsideNothingSpinsButTheSuspensionFollows) {
    SuspensionOffroadCar& rig = vehicle("OffroadTruck");
    rig.EVPConnected = true;
    for (game::OffroadWheel& w : rig.Wheels) {
        w.wheelCollider->set_rpm(300.0f);
    }
    const glm::quat hub = rig.Wheels[0].SteeringJoint1->local_rotation();
    rig.Wheels[0].wheelCollider->steer_angle = 20.0f;
    steps(rig, 20);
    EXPECT_EQ(rig.Wheels[0].AngularVelocity, 0.0f);
    EXPECT_NEAR(turn_about_z(hub, rig.Wheels[0].SteeringJoint1->local_rotation()), 0.0f, 1e-4f);
    EXPECT_NEAR(rig.smoothed_steering_angle(), 20.0f, 1e-4f);
    // Switched on later, the parts keep the last computed rate.
    rig.EVPConnected = false;
    // This one step computes 300 / 9.3, about 32.3 degrees. The flag is then set again before the
    // rpm drops to 0, so the old rate must survive the next step.
    steps(rig, 1);
    rig.EVPConnected = true;
    rig.Wheels[0].wheelCollider->set_rpm(0.0f);
    steps(rig, 1);
    EXPECT_NEAR(rig.Wheels[0].AngularVelocity, 300.0f / 9.3f, 1e-3f);
}

// The spring's z scale follows the absorber's length in a straight line that fits (length - 0.1) /
// 0.4953054: a length of 0.1 gives 0, 0.5953054 gives 1, and 1.0906108, which is 0.1 plus twice
// the span, gives 2. The x scale keeps its size.
TEST_F(RigAtRest, SpringsStretchWithTheAbsorber) {
    struct Case {
        float length;  // between the absorber's ends
        float scale;
    };
    const std::vector<Case> cases = {{0.5953054f, 1.0f}, {0.1f, 0.0f}, {1.0906108f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        engine::World::ConstructionScope scope(world());
        engine::GameObject& root = world().create("Rig");
        engine::GameObject& up = world().create("Up", &root);
        engine::GameObject& down = world().create("Down", &root);
        engine::GameObject& spring = world().create("Spring", &up);
        up.transform().set_local_position({0.3f, 1.0f, 0.2f});
        down.transform().set_local_position({0.3f, 1.0f - c.length, 0.2f});
        auto& rig = root.add_component<SuspensionOffroadCar>();
        // The rig gets one wheel with only these three parts, so the step also has to get by
        // without colliders, knuckles or shafts.
        game::OffroadWheel wheel;
        wheel.AbsorberUp = up.transform();
        wheel.AbsorberDown = down.transform();
        wheel.Spring = spring.transform();
        rig.Wheels.push_back(wheel);
        rig.fixed_update();
        EXPECT_NEAR(spring.transform().local_scale().z, c.scale, 1e-5f);
        EXPECT_EQ(spring.transform().local_scale().x, 1.0f);
        // The two halves face each other.
        EXPECT_NEAR(up.transform().forward().y, -1.0f, 1e-5f);
        EXPECT_NEAR(down.transform().forward().y, 1.0f, 1e-5f);
    }
}

TEST_F(RigAtRest, FourWheelsNeverTouchTheRearRearAxleAndSixMoveItWithBothOffsets) {
    SuspensionOffroadCar& four = vehicle("OffroadTruck");
    // One stray object serves as all three rear-rear parts, so a write to any of them would show
    // up in its transform.
    engine::GameObject& stray = world().create("Stray Axle");
    stray.transform().set_local_position({1.0f, 2.0f, 3.0f});
    four.otherElements.RearRearLeftAxle = stray.transform();
    four.otherElements.RearRearMiddleAxle = stray.transform();
    four.otherElements.RearRearRightAxle = stray.transform();
    four.SuspensionWidth = 0.25f;
    four.RearAxlesOffset = 0.1f;
    four.RearRearAxlesOffset = 0.05f;
    four.Validate();
    steps(four, 5);
    EXPECT_EQ(stray.transform().local_position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(stray.transform().local_rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    SuspensionOffroadCar& six = vehicle("SixWheelHauler");
    six.SuspensionWidth = 0.25f;
    six.RearAxlesOffset = 0.1f;
    six.RearRearAxlesOffset = 0.05f;
    six.Validate();
    const game::OtherOffroadElements& e = six.otherElements;
    const glm::vec3 rr = e.RearRearLeftAxle->local_position();
    // The left side moves toward -x by the width, and the rear-rear axle moves back by both
    // offsets: 0.1 + 0.05 = 0.15.
    EXPECT_NEAR(rr.x, e.RearRearLeftAxleDefPos.x - 0.25f, 1e-5f);
    EXPECT_NEAR(rr.z, e.RearRearLeftAxleDefPos.z - 0.15f, 1e-5f);
    EXPECT_NEAR(e.RearRearRightAxle->local_position().x, 0.25f, 1e-6f);
    // Each wheel collider and absorber moved with its own axle.
    const glm::vec3 wheel4 = six.Wheels[4].wheelCollider->transform().local_position();
    EXPECT_NEAR(wheel4.x, six.Wheels[4].WheelColliderDefPos.x - 0.25f, 1e-5f);
    EXPECT_NEAR(wheel4.z, six.Wheels[4].WheelColliderDefPos.z - 0.15f, 1e-5f);
    // Wheel 3 belongs to the rear axle, so it takes RearAxlesOffset alone and moves 0.1, where
    // wheel 4 on the rear-rear axle moves 0.15.
    const glm::vec3 wheel3 = six.Wheels[3].wheelCollider->transform().local_position();
    EXPECT_NEAR(wheel3.z, six.Wheels[3].WheelColliderDefPos.z - 0.1f, 1e-5f);
    // Absorbers move out by the width less AbsorbersOffset, so a larger offset brings them nearer
    // the middle; on the right side, as here, the shift is added to x.
    const glm::vec3 absorber5 = six.Wheels[5].AbsorberUp->local_position();
    EXPECT_NEAR(absorber5.x, six.Wheels[5].AbsorberUpDefPos.x + (0.25f - six.AbsorbersOffset),
                1e-5f);
}

// Validate() returns one message for each empty required reference and carries on, so a bare rig
// lists all of them at once. The unsupported count of 3 adds a message of its own and does not
// stop the other checks.
TEST_F(RigAtRest, ValidationReportsEveryMissingRequiredPart) {
    engine::World::ConstructionScope scope(world());
    for (std::size_t wheels : {4u, 6u, 3u}) {
        SCOPED_TRACE(wheels);
        engine::GameObject& root = world().create("Bare " + std::to_string(wheels));
        auto& rig = root.add_component<SuspensionOffroadCar>();
        rig.Wheels.resize(wheels);
        const std::vector<std::string> missing = rig.Validate();
        // Per wheel: collider, wheel, two absorber halves and the spring; a
        // knuckle on each front wheel; 26 parts that belong to no wheel, and
        // with six wheels the rear-rear axle's three.
        const std::size_t expected =
            wheels * 5 + 2 + 26 + (wheels == 6 ? 3 : 0) + (wheels == 3 ? 1 : 0);
        // That makes 48 messages for four wheels (20 + 2 + 26), 61 for six (30 + 2 + 26 + 3) and
        // 44 for three (15 + 2 + 26 + 1).
        EXPECT_EQ(missing.size(), expected);
        const auto said = [&](const std::string& tail) {
            for (const std::string& m : missing) {
                if (m == "SuspensionOffroadCar on " + root.name() + ": " + tail) {
                    return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(said("Wheels[2].Spring is missing"));
        EXPECT_TRUE(said("Wheels[1].Knuckle is missing"));
        EXPECT_FALSE(said("Wheels[2].Knuckle is missing"));
        EXPECT_TRUE(said("otherElements.TieRod4 is missing"));
        EXPECT_EQ(said("otherElements.RearRearMiddleAxle is missing"), wheels == 6);
        EXPECT_FALSE(said("otherElements.RearRearCardan1 is missing"));  // optional
        EXPECT_EQ(said("the rig needs 4 or 6 wheels, has 3"), wheels == 3);
    }
}

TEST_F(RigAtRest, EveryVehiclesRigIsCompleteAndValidationKeepsItAsBuilt) {
    for (const content::VehicleEntry& entry : content::k_vehicles) {
        SCOPED_TRACE(std::string(entry.template_name));
        SuspensionOffroadCar& rig = vehicle(entry.template_name.data());
        EXPECT_TRUE(rig.Validate().empty());
        // Every geometry step, applied again with the values the vehicle was
        // built with, leaves every part where the template put it: the rest
        // positions agree with the built ones.
        std::vector<engine::Transform*> parts;
        for (const game::OffroadWheel& w : rig.Wheels) {
            parts.push_back(&w.wheelCollider->transform());
            parts.push_back(w.AbsorberUp.get());
            parts.push_back(w.Wheel.get());
        }
        const game::OtherOffroadElements& e = rig.otherElements;
        for (const auto* p : {&e.FrontLeftAxle, &e.FrontMiddleAxle, &e.FrontRightAxle,
                              &e.RearLeftAxle, &e.RearMiddleAxle, &e.RearRightAxle, &e.CenterLeft,
                              &e.CenterRight, &e.CenterMiddle, &e.Steering, &e.SteeringWheel}) {
            parts.push_back(p->get());
        }
        std::vector<glm::vec3> before;
        std::vector<glm::vec3> scale_before;
        for (engine::Transform* t : parts) {
            // Position is taken in world space, so a shift in a parent shows as well; scale is
            // local, which is where the wheel sizes are set.
            before.push_back(t->position());
            scale_before.push_back(t->local_scale());
        }
        // Called directly because Validate() applies only what has changed, and here nothing has.
        rig.DoSuspensionWidth();
        rig.DoWheelsRadiusWidth();
        rig.DoCenterHeight();
        rig.DoSteeringWheelOffset();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            SCOPED_TRACE(parts[i]->game_object().name());
            EXPECT_LT(glm::distance(parts[i]->position(), before[i]), 1e-5f);
            EXPECT_LT(glm::distance(parts[i]->local_scale(), scale_before[i]), 1e-5f);
        }
        EXPECT_NEAR(rig.Wheels[0].wheelCollider->radius, 0.4f * rig.WheelsRadius, 1e-6f);
        // The rig's wheel model is as big as the physics wheel.
        EXPECT_NEAR(0.5f * 0.8f * rig.Wheels[0].Wheel->local_scale().x,
                    rig.Wheels[0].wheelCollider->radius, 1e-5f);
    }
}

// Validate() applies a geometry step only when one of its own values differs from the last
// applied. That leaves parts moved by other means in place until their own setting changes: the
// centre stays at 9 both when nothing changed and when only the steering wheel offset did.
TEST_F(RigAtRest, ValidationAppliesOnlyTheGeometryThatChanged) {
    SuspensionOffroadCar& rig = vehicle("TrailJeep");
    engine::Transform& centre = *rig.otherElements.CenterMiddle;
    rig.CenterHeight = 0.05f;
    rig.Validate();
    EXPECT_NEAR(centre.local_position().y, rig.otherElements.CenterDefPos.y + 0.05f, 1e-6f);
    glm::vec3 by_hand = centre.local_position();
    by_hand.y = 9.0f;  // moved by hand: not validation's business
    centre.set_local_position(by_hand);
    rig.Validate();
    EXPECT_EQ(centre.local_position().y, 9.0f);
    rig.SteeringWheelOffset_Z = -0.1f;
    rig.Validate();
    EXPECT_EQ(centre.local_position().y, 9.0f);
    EXPECT_NEAR(rig.otherElements.SteeringWheel->local_position().z,
                rig.otherElements.SteeringWheelDefPos.z - 0.1f, 1e-6f);
}

// The tuning panel in the headless GUI, on the showcase's first vehicle.
class RigPanel : public ::testing::Test {
  protected:
    // Loads the showcase into a whole session and keeps its rig. The first frame must run before
    // the tests start: it is the pass in which the panel is drawn, and the layout test reads that
    // pass without running another frame. An ASSERT that fails here skips the test body, so rig is
    // not null in the tests.
    void SetUp() override {
        session = std::make_unique<app::Session>(app::Session::Config{});
        ASSERT_TRUE(session->engine().scenes().load_now("RigShowcase"));
        frame();
        rig = session->engine().world().find_component<SuspensionOffroadCar>();
        ASSERT_NE(rig, nullptr);
        ASSERT_TRUE(rig->ShowGUI);
    }
    void frame() { session->engine().run_frame(1.0 / 60.0); }
    engine::RecordingGui& gui() { return session->recording_gui(); }

    std::unique_ptr<app::Session> session;
    SuspensionOffroadCar* rig = nullptr;
};

// The rows are 20 apart, from y = 10 to 210, with the body toggle one row further at 230. Each
// slider starts 5 below its label's top.
TEST_F(RigPanel, DrawsItsRowsWhereTheyBelong) {
    struct Row {
        const char* label;
        float y;
        float width;
    };
    const std::vector<Row> rows = {{"Suspension width", 10, 120},  {"Front axle offset", 30, 100},
                                   {"Rear axles offset", 50, 100}, {"Absorbers offset", 70, 100},
                                   {"Wheels radius", 90, 100},     {"Wheels width", 110, 100},
                                   {"Center height", 130, 100},    {"Steering wheel X", 150, 100},
                                   {"Steering wheel Y", 170, 100}, {"Steering wheel Z", 190, 130},
                                   {"Steering speed", 210, 130}};
    // The pointers taken below point into this recorded pass, so no frame may run before the last
    // of them is read.
    const auto& drawn = gui().last_pass();
    std::vector<const engine::RecordingGui::Draw*> labels;
    std::vector<const engine::RecordingGui::Draw*> sliders;
    const engine::RecordingGui::Draw* box = nullptr;
    const engine::RecordingGui::Draw* toggle = nullptr;
    for (const auto& d : drawn) {
        using K = engine::RecordingGui::Kind;
        if (d.kind == K::label) {
            labels.push_back(&d);
        } else if (d.kind == K::slider) {
            sliders.push_back(&d);
        } else if (d.kind == K::box) {
            box = &d;
        } else if (d.kind == K::toggle) {
            toggle = &d;
        }
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->rect.width, 250.0f);
    EXPECT_EQ(box->rect.height, 270.0f);
    ASSERT_EQ(labels.size(), rows.size());
    ASSERT_EQ(sliders.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].label);
        EXPECT_EQ(labels[i]->text, rows[i].label);
        EXPECT_EQ(labels[i]->rect.x, 10.0f);
        EXPECT_EQ(labels[i]->rect.y, rows[i].y);
        EXPECT_EQ(labels[i]->rect.width, rows[i].width);
        EXPECT_EQ(sliders[i]->rect.x, 130.0f);
        EXPECT_EQ(sliders[i]->rect.y, rows[i].y + 5.0f);
        EXPECT_EQ(sliders[i]->rect.width, 100.0f);
    }
    EXPECT_NEAR(sliders[0]->value, rig->SuspensionWidth, 1e-6f);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text, "Show car body");
    EXPECT_EQ(toggle->rect.y, 230.0f);
    EXPECT_EQ(toggle->value, 1.0f);
}

TEST_F(RigPanel, TheRadiusSliderScalesEveryWheelAndSetsTheCollidersRadius) {
    // Sliders are numbered from 0 in drawing order, so 4 is the fifth row. The value is taken up
    // in the next frame.
    gui().set_slider(4, 2.0f);  // "Wheels radius"
    frame();
    EXPECT_EQ(rig->WheelsRadius, 2.0f);
    for (const game::OffroadWheel& w : rig->Wheels) {
        // The radius scales x and y and the width scales z; the collider's radius is 0.4 x 2 =
        // 0.8.
        EXPECT_EQ(w.Wheel->local_scale(), glm::vec3(2.0f, 2.0f, rig->WheelsWidth));
        EXPECT_NEAR(w.wheelCollider->radius, 0.8f, 1e-6f);
    }
}

// The panel applies its groups in order: suspension width, wheel sizes, centre height, steering
// wheel offset. One changed indicator runs through the pass and is not cleared between groups, so
// a changed slider applies its own group and those after it, and none before.
TEST_F(RigPanel, AChangeOfWidthReappliesEveryLaterGroupButNotTheOtherWayRound) {
    game::OtherOffroadElements& e = rig->otherElements;
    // Fields written without their sliders: nothing applies them yet.
    rig->WheelsRadius = 2.5f;
    rig->CenterHeight = 0.05f;
    rig->SteeringWheelOffset_X = 0.05f;
    frame();
    EXPECT_NE(rig->Wheels[0].Wheel->local_scale().x, 2.5f);
    // Moving "Suspension width" applies the width and, since the changed
    // indicator stays set, every group after it.
    gui().set_slider(0, 0.25f);
    frame();
    EXPECT_NEAR(e.FrontRightAxle->local_position().x, 0.25f, 1e-6f);
    EXPECT_EQ(rig->Wheels[0].Wheel->local_scale().x, 2.5f);
    EXPECT_NEAR(e.CenterMiddle->local_position().y, e.CenterDefPos.y + 0.05f, 1e-6f);
    EXPECT_NEAR(e.SteeringWheel->local_position().x, e.SteeringWheelDefPos.x + 0.05f, 1e-6f);
    // A change in a later group leaves the earlier ones alone.
    rig->SuspensionWidth = 0.1f;
    gui().set_slider(6, -0.05f);  // "Center height"
    frame();
    EXPECT_NEAR(e.CenterMiddle->local_position().y, e.CenterDefPos.y - 0.05f, 1e-6f);
    EXPECT_NEAR(e.FrontRightAxle->local_position().x, 0.25f, 1e-6f);
}

TEST_F(RigPanel, TheBodyToggleHidesTheBodyButNotTheVehicle) {
    ASSERT_TRUE(rig->CarBody);
    // Switched off on the object itself and not through the toggle: the panel must take the body's
    // state as it finds it and not turn it back on.
    rig->CarBody->set_active(false);
    frame();
    EXPECT_FALSE(rig->CarBody->active_self());
    EXPECT_TRUE(gui().drew_text("Show car body"));
    // The hull's colliders stay: it still stands on its wheels.
    for (int i = 0; i < 60; ++i) {
        // A second of simulated time, long enough for the height to drop below 0.5 if hiding the
        // body took the support away.
        frame();
    }
    EXPECT_GT(rig->transform().position().y, 0.5f);
    rig->ShowGUI = false;
    frame();
    EXPECT_FALSE(gui().drew_text("Show car body"));
}

}  // namespace
