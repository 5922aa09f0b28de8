// The level controller on its own: a controller whose scene set nothing
// still runs every operation, and says what the scene lacks.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "app/session.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/play/hud_camera_script.h"
#include "game/play/hud_camera_scriptsnow.h"
#include "game/play/level_clock.h"
#include "support/log_lines.h"

namespace {

// Builds a controller with every scene field left unset and drives it through each operation in
// turn. The calls share one controller, so each check depends on the state the earlier ones left.
TEST(LevelController, BareControllerReportsWhatIsMissingAndKeepsWorking) {
    app::Session session(app::Session::Config{});
    session.engine().scenes().load_now("Game_Play");
    // Cleared after the scene load, so the lines matched below were logged from here on.
    engine::log().clear_capture();
    session.store().set_int("Vehicle", 1);
    session.store().set_int("Level", 1);
    auto& level = session.engine().world().create("Level").add_component<game::HudCameraScript>();
    // Each controller class has its own static instance: adding this one sets its own pointer and
    // leaves the other null.
    EXPECT_EQ(game::HudCameraScript::instance, &level);
    EXPECT_EQ(game::HudCameraScriptsnow::instance, nullptr);
    session.engine().run_frame(1.0 / 60.0);
    EXPECT_TRUE(
        test::logged({"HudCameraScript: \"Vehicle\" is 1 but Cars holds 0 vehicles; no "
                      "vehicle is shown"}));
    EXPECT_TRUE(test::logged({"HudCameraScript: \"Level\" is 1 but levels holds 0 records"}));
    EXPECT_TRUE(test::logged(
        {"HudCameraScript: OutSideCamera carries no chase camera (SmoothFollowCSharp)"}));
    // These are the starting values for the two switches below, which each step on by one: the
    // view from 2 to 3, the control set from 1 to 2.
    EXPECT_EQ(level.cameraPosition, 2);
    EXPECT_EQ(level.mycontrol, 1);

    level.switchCameraFunction();
    EXPECT_EQ(level.cameraPosition, 3);
    level.SwitchControl();
    EXPECT_EQ(level.mycontrol, 2);
    // Without a vehicle reset moves nothing; with one it lifts it above the
    // controller's point.
    level.transform().set_position({1.0f, 2.0f, 3.0f});
    level.ResetCar1();
    EXPECT_EQ(level.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    auto& vehicle = session.engine().world().create("Vehicle");
    level.target = vehicle.transform();
    level.ResetCar1();
    // The vehicle takes the controller's x and z, and its height plus 2: 2 + 2 = 4.
    EXPECT_EQ(vehicle.transform().position(), glm::vec3(1.0f, 4.0f, 3.0f));
    level.pauseFunction();
    EXPECT_EQ(session.engine().time().time_scale, 0.0);
    level.resumeFunction();
    EXPECT_EQ(session.engine().time().time_scale, 1.0);
    level.LevelFailed();
    EXPECT_EQ(session.store().get_string("GameOver"), "Crash");
    EXPECT_TRUE(level.ended());

    // The instance goes with its object.
    session.engine().world().destroy(level.game_object());
    // The destroy is checked only after a frame has run. From here on the level reference must not
    // be used.
    session.engine().run_frame(1.0 / 60.0);
    EXPECT_EQ(game::HudCameraScript::instance, nullptr);
}

// The fraction is cut towards zero, so 42.9 gives 42 and -3.7 gives -3, not -4. A value too large
// for an int becomes the largest int, and NaN becomes 0.
TEST(LevelController, TimeFigureIsTheWholeSecondsOfMytime) {
    app::Session session(app::Session::Config{});
    session.engine().scenes().load_now("Game_Play");
    auto& level = session.engine().world().create("Level").add_component<game::HudCameraScript>();
    struct Case {
        float mytime;
        int time;
    };
    for (const Case& c : {Case{42.9f, 42}, Case{0.99f, 0}, Case{-3.7f, -3}, Case{1e12f, 2147483647},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        level.mytime = c.mytime;
        level.LevelComplete();
        EXPECT_EQ(session.store().get_int("Time"), c.time) << c.mytime;
        // Still 150 after each of the five completions, so the earning is overwritten, not added
        // up.
        EXPECT_EQ(session.store().get_int("Earning"), 150);
        EXPECT_EQ(session.store().get_string("GameOver"), "LevelComplete");
    }
    // The gameOver field is separate from the "GameOver" text in the store: completing a level
    // writes the text and leaves the field false.
    EXPECT_FALSE(level.gameOver);
}

// Seconds are cut, not rounded, and padded to two digits: 65.3 is one minute and 5 seconds.
// Negative and infinite times both show as zero.
TEST(LevelClock, ShowsMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c :
         {Case{0.0f, "0:00"}, Case{9.99f, "0:09"}, Case{65.3f, "1:05"}, Case{600.0f, "10:00"},
          Case{-4.0f, "0:00"}, Case{std::numeric_limits<float>::infinity(), "0:00"}}) {
        EXPECT_EQ(game::LevelClock::minutes_seconds(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
