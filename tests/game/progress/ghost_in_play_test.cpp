// The ghost in the real gameplay scene: a damaged or foreign ghost file is
// ignored with one log line, and the next completed run replaces it even
// when that run is no new best.
#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "engine/app/services.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/file_shelf.h"
#include "game/play/hud_camera_script.h"
#include "game/progress/ghost_car.h"
#include "game/progress/ghost_track.h"

namespace {

int lines_starting(const std::string& prefix) {
    int n = 0;
    for (const auto& line : engine::log().captured()) {
        n += line.text.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return n;
}

TEST(GhostInPlay, AnUnusableGhostIsIgnoredOnceAndReplacedByTheNextFinish) {
    game::GhostTrack foreign;
    foreign.level = "Levelsnow2";
    foreign.time_ms = 30000;
    foreign.samples.resize(5);
    struct Case {
        const char* what;
        std::string bytes;
        std::string line;
    };
    const Case cases[] = {
        {"garbage", "not a ghost at all", "Ghost: Level2.ghost ignored: not a ghost file"},
        {"foreign", foreign.encode(), "Ghost: Level2.ghost ignored: recorded on another level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::Session session(app::Session::Config{});
        auto& eng = session.engine();
        session.store().set_int("Level", 2);
        session.store().set_int("Vehicle", 1);
        // A best time far better than the run below: the run is no new best.
        session.store().set_int("BestTime2", 1000);
        ASSERT_TRUE(engine::files().write("Level2.ghost", c.bytes));
        engine::log().clear_capture();
        ASSERT_TRUE(eng.scenes().load_now("GamePlayNight"));
        // The 3-2-1-GO, then a second of the run (recorded from GO on).
        for (int f = 0; f < 240; ++f) {
            eng.run_frame(1.0 / 60.0);
        }
        EXPECT_EQ(lines_starting("Ghost: "), 1);
        EXPECT_EQ(lines_starting(c.line), 1);
        auto* ghost = eng.world().find_component<game::GhostCar>();
        ASSERT_NE(ghost, nullptr);
        EXPECT_FALSE(ghost->loaded);

        auto* controller = eng.world().find_component<game::HudCameraScript>();
        ASSERT_NE(controller, nullptr);
        controller->mytime = 40.0f;
        controller->LevelComplete();
        eng.run_frame(1.0 / 60.0);
        const auto saved = engine::files().read("Level2.ghost");
        ASSERT_TRUE(saved.has_value());
        std::string why;
        const auto track = game::GhostTrack::decode(*saved, "Level2", &why);
        ASSERT_TRUE(track.has_value()) << why;
        EXPECT_EQ(track->time_ms, 40000);
        EXPECT_GE(track->samples.size(), 9u) << "a second of driving at ten samples a second";
        EXPECT_EQ(session.store().get_int("BestTime2"), 1000) << "the best time stays";
    }
}

}  // namespace
