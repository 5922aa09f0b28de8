// Headless, the suspension rig leaves its visible pose until something looks
// at it; what it then shows must be exactly what posing every step shows.
// Two games drive the same course with the same inputs, one drawn (posed
// every step) and one headless (deferred), and every part of the vehicle
// must stand bit for bit alike whenever the headless one is looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "app/session.h"
#include "content/dev/test_track_layout.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/reflect/path.h"
#include "game/vehicle/suspension_offroad_car.h"

namespace {

using game::SuspensionOffroadCar;

struct Game {
    // With `parented` the vehicle sits under a moved and turned parent, as
    // the gameplay scenes keep their vehicles under "Cars"; `turning` turns
    // that parent a little every frame, as a turntable under a vehicle does.
    explicit Game(bool drawn, int vehicle, bool parented = false, bool turning = false)
        : session(app::Session::Config{}) {
        session.engine().world().set_drawn(drawn);
        session.store().set_int("Vehicle", vehicle);
        EXPECT_TRUE(session.engine().scenes().load_now(content::test_track::k_scene_name));
        if (parented) {
            engine::GameObject& cars = session.engine().world().create("Cars");
            cars.transform().set_local_position({4.0f, 0.5f, -3.0f});
            cars.transform().set_local_rotation(
                glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
            rig().transform().set_parent(&cars.transform());
            if (turning) {
                turntable = &cars.transform();
            }
        }
    }
    void frames(int n, float vertical, float horizontal) {
        session.engine().input().set_axis("Vertical", vertical);
        session.engine().input().set_axis("Horizontal", horizontal);
        for (int i = 0; i < n; ++i) {
            if (turntable) {
                turntable->set_local_rotation(
                    glm::angleAxis(glm::radians(0.5f), glm::vec3(0, 1, 0)) *
                    turntable->local_rotation());
            }
            session.engine().run_frame(1.0 / 60.0);
        }
    }
    SuspensionOffroadCar& rig() {
        auto* r = session.engine().world().find_component<SuspensionOffroadCar>();
        EXPECT_NE(r, nullptr);
        return *r;
    }
    app::Session session;
    engine::Transform* turntable = nullptr;
};

void collect(const engine::GameObject& o, std::vector<const engine::GameObject*>& out) {
    out.push_back(&o);
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        collect(o.child(i), out);
    }
}

// Every part of the vehicle as it stands, and the shown steering.
struct RigPicture {
    std::vector<std::string> names;
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
    std::vector<glm::vec3> scales;
    float steering = 0.0f;
};

RigPicture picture(SuspensionOffroadCar& rig) {
    std::vector<const engine::GameObject*> parts;
    collect(rig.game_object(), parts);
    RigPicture p;
    for (const engine::GameObject* o : parts) {
        p.names.push_back(o->name());
        p.positions.push_back(o->transform().local_position());
        p.rotations.push_back(o->transform().local_rotation());
        p.scales.push_back(o->transform().local_scale());
    }
    p.steering = rig.smoothed_steering_angle();
    return p;
}

// The first part that stands differently, or "" when none does.
std::string first_difference(const RigPicture& a, const RigPicture& b) {
    if (a.names != b.names) {
        return "the vehicles have different parts";
    }
    for (std::size_t i = 0; i < a.names.size(); ++i) {
        if (a.positions[i] != b.positions[i] || a.rotations[i] != b.rotations[i] ||
            a.scales[i] != b.scales[i]) {
            return a.names[i];
        }
    }
    return a.steering == b.steering ? "" : "the shown steering";
}

struct Leg {
    int frames;
    float vertical;
    float horizontal;
};

// Four and six wheels; looked at after one step, after a few, and after
// long stretches of throttle, steering, the ramp's bumps and reversing.
TEST(RigDeferredPose, LookedAtAnyTimeItShowsWhatPosingEveryStepShows) {
    const Leg legs[] = {{1, 0.0f, 0.0f},  {3, 1.0f, 0.0f},    {90, 1.0f, 0.4f},
                        {7, 0.6f, -1.0f}, {200, 1.0f, -0.2f}, {60, -1.0f, 0.7f}};
    for (const int vehicle : {1, 6}) {
        std::vector<RigPicture> every_step;
        {
            Game drawn(true, vehicle);
            for (const Leg& leg : legs) {
                drawn.frames(leg.frames, leg.vertical, leg.horizontal);
                every_step.push_back(picture(drawn.rig()));
            }
        }
        Game headless(false, vehicle);
        for (std::size_t i = 0; i < std::size(legs); ++i) {
            headless.frames(legs[i].frames, legs[i].vertical, legs[i].horizontal);
            headless.session.engine().world().refresh_views();
            EXPECT_EQ(first_difference(every_step[i], picture(headless.rig())), "")
                << "vehicle " << vehicle << " after leg " << i;
        }
        EXPECT_GT(std::abs(headless.rig().Wheels[0].AngularVelocity), 1e-3f)
            << "the drive moved the wheels at all";
    }
}

// Under a parent the deferred pose replays the pose of the vehicle and of
// every object above it as each step left them: a still parent (the
// gameplay scenes' "Cars") and a turning one.
TEST(RigDeferredPose, AVehicleUnderAParentShowsWhatPosingEveryStepShows) {
    const Leg legs[] = {{1, 0.0f, 0.0f}, {60, 1.0f, 0.4f}, {120, 1.0f, -0.3f}};
    for (const bool turning : {false, true}) {
        std::vector<RigPicture> every_step;
        {
            Game drawn(true, 1, true, turning);
            for (const Leg& leg : legs) {
                drawn.frames(leg.frames, leg.vertical, leg.horizontal);
                every_step.push_back(picture(drawn.rig()));
            }
        }
        Game headless(false, 1, true, turning);
        for (std::size_t i = 0; i < std::size(legs); ++i) {
            headless.frames(legs[i].frames, legs[i].vertical, legs[i].horizontal);
            headless.session.engine().world().refresh_views();
            EXPECT_EQ(first_difference(every_step[i], picture(headless.rig())), "")
                << "after leg " << i << (turning ? ", turning" : ", still");
        }
    }
}

// A script's path reads the pose as drawn, without anyone refreshing by hand.
TEST(RigDeferredPose, AScriptsPathSeesTheUpToDatePose) {
    RigPicture every_step;
    {
        Game drawn(true, 1);
        drawn.frames(120, 1.0f, 0.5f);
        every_step = picture(drawn.rig());
    }
    Game headless(false, 1);
    headless.frames(120, 1.0f, 0.5f);
    engine::reflect::Location loc;
    std::string error;
    engine::Engine& eng = headless.session.engine();
    ASSERT_TRUE(engine::reflect::resolve(eng.world(), eng.classes(),
                                         "SuspensionOffroadCar.otherElements.TieRod1", loc, error))
        << error;
    EXPECT_EQ(first_difference(every_step, picture(headless.rig())), "");
}

}  // namespace
