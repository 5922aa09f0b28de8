// Every level of both course sets, driven by the autopilot from the start to
// the finish line within the level's time limit and its gold time, in
// simulated time. This is the proof that each level can be completed and
// each gold medal won.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/session.h"
#include "content/levels/level_catalogue.h"
#include "content/levels/level_drive.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "engine/app/services.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/time/time.h"
#include "game/vehicle/autopilot.h"
#include "game/vehicle/offroad_car_controller.h"

using game::OffroadCarController;

namespace {

// Added to the vehicle to note the simulated time at which it first enters a trigger tagged
// FinishLine. The frame loop in drive polls crossed_at to know when to stop.
class FinishWatch : public engine::Behaviour {
  public:
    void on_trigger_enter(engine::Collider& other) override {
        // The second condition keeps the first crossing if the vehicle enters the trigger again.
        // It relies on -1 meaning not crossed, as no simulated time is negative.
        if (other.game_object().compare_tag("FinishLine") && crossed_at < 0.0) {
            crossed_at = engine::time().time;
        }
    }
    double crossed_at = -1.0;
};

struct LevelRun {
    bool finished = false;
    double seconds = 0.0;
    std::string report;
};

// Plays one level in a session of its own, which ends with the function. An early return leaves
// finished false and puts the reason in report, so the test fails with a message that explains it.
LevelRun drive(content::CourseSet set, int number) {
    app::Session session(app::Session::Config{});
    engine::World& world = session.engine().world();
    const auto record = content::load_level_record(set, number);
    LevelRun run;
    if (!record) {
        run.report = "the level file does not load";
        return run;
    }
    content::LevelDrive d =
        content::build_level_drive(world, set, number, content::k_vehicles[0].template_name);
    if (!d.level || !d.vehicle) {
        run.report = "the level or the vehicle did not build";
        return run;
    }
    auto& watch = d.vehicle->add_component<FinishWatch>();
    game::Autopilot* pilot = content::engage_autopilot(world, set, number);
    if (!pilot) {
        run.report = "no autopilot";
        return run;
    }
    // A level without a positive time limit gets 600 s, which keeps the loop below bounded.
    const double limit = record->level_time > 0 ? record->level_time : 600.0;
    // The cast cuts off any fraction, and the added frame makes up for it: a limit of 60 s gives
    // 3601 frames of 1/60 s.
    const int frames = static_cast<int>(limit * 60.0) + 1;
    for (int f = 0; f < frames && watch.crossed_at < 0.0; ++f) {
        session.engine().run_frame(1.0 / 60.0);
    }
    run.finished = watch.crossed_at >= 0.0;
    // For an unfinished run this is the time at which the loop gave up.
    run.seconds = run.finished ? watch.crossed_at : session.engine().time().time;
    std::ostringstream s;
    const glm::vec3 p = d.vehicle->transform().position();
    s << content::level_template_name(set, number) << ": "
      << (run.finished ? "finished" : "not finished") << " after " << run.seconds << " s of "
      << limit << " s; checkpoint " << pilot->Target << " of " << pilot->Route.size() << ", "
      << pilot->Recoveries << " recoveries, at " << p.x << ", " << p.y << ", " << p.z;
    run.report = s.str();
    return run;
}

TEST(LevelAutopilot, EveryLevelOfBothSetsIsFinishedWithinItsTimeLimitAndItsGoldTime) {
    for (content::CourseSet set : {content::CourseSet::night, content::CourseSet::snow}) {
        for (int n = 1; n <= content::k_levels_per_set; ++n) {
            const LevelRun run = drive(set, n);
            EXPECT_TRUE(run.finished) << run.report;
            // Gold is set from a pilot's time (scripts/derive-medals), so it
            // must stay within reach of the pilot as the courses change.
            const auto record = content::load_level_record(set, n);
            ASSERT_TRUE(record.has_value());
            EXPECT_LE(run.seconds, record->medals.gold)
                << run.report << "; gold is " << record->medals.gold << " s";
            std::cout << run.report << std::endl;
        }
    }
}

}  // namespace

namespace {

// The autopilot only moves the input axes a player's controls move: with
// the drive controller switched off the vehicle stays where it stands.
TEST(LevelAutopilot, ItDrivesOnlyThroughThePlayersInputAxes) {
    app::Session session(app::Session::Config{});
    engine::World& world = session.engine().world();
    content::LevelDrive d = content::build_level_drive(world, content::CourseSet::night, 1,
                                                       content::k_vehicles[0].template_name);
    ASSERT_TRUE(d.vehicle);
    auto* drive = d.vehicle->get_component<OffroadCarController>();
    ASSERT_TRUE(drive);
    ASSERT_TRUE(content::engage_autopilot(world, content::CourseSet::night, 1));
    // Only the controller is switched off. The autopilot stays engaged and keeps asking for
    // throttle, which the axis check below relies on.
    drive->set_enabled(false);
    // 120 frames of 1/60 s are two simulated seconds.
    for (int f = 0; f < 120; ++f) {
        session.engine().run_frame(1.0 / 60.0);
    }
    EXPECT_GT(session.engine().input().get_axis("Vertical"), 0.5f) << "it asks for throttle";
    const glm::vec3 p = d.vehicle->transform().position();
    // Only x and z are compared, so settling in height does not count as driving.
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f) << "but nothing moves the vehicle without the drive controller";
}

}  // namespace
