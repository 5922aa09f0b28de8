// The ways a screen leaves for another scene, and the splash's timing.
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "game/core/splash.h"
#include "game/core/transitions.h"
#include "support/engine_fixture.h"

namespace {

namespace transitions = game::transitions;

// Does nothing itself; it is the caller that the delayed and polled loads run on, so hiding its
// object can end them.
struct Screen : engine::Behaviour {};

class Transitions : public test::EngineFixture {
  protected:
    // The scenes are tiny stand-alone ones: "From" holds the caller and a hidden loading panel,
    // "Game Over Snow" is the destination, and "Boot" can be reached by build index 0. Every test
    // starts in "From".
    Transitions() {
        catalogue.add("From", [](engine::World& w) {
            w.create("screen").add_component<Screen>();
            w.create("loading").set_active(false);
        });
        catalogue.add("Game Over Snow", [](engine::World& w) { w.create("arrived"); });
        catalogue.add(
            "Boot", [](engine::World& w) { w.create("boot"); }, 0);
        eng->scenes().load_now("From");
    }
    // Looked up on every call, because each load of "From" creates a new object and a reference
    // kept across loads would go stale.
    Screen& screen() { return *world().find("screen")->get_component<Screen>(); }
    // Hidden objects are not found by name, so the panel is looked up directly.
    engine::GameObject& loading() {
        for (const auto& o : world().objects()) {
            // Skips a panel that is already on its way out, so that it is not taken for the
            // current one.
            if (o->name() == "loading" && !o->marked_for_destroy()) {
                return *o;
            }
        }
        throw std::logic_error("the scene has no loading panel");
    }
    const std::string& scene() const { return eng->scenes().active_scene_name(); }
    // Frames until the scene changes, at most `limit`.
    int frames_until_change(int limit) {
        // Counts from 1, so a change during the first frame returns 1; -1 means the limit ran out.
        // The test must be in "From" when it calls this, or the first frame already counts as a
        // change.
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (scene() != "From") {
                return n;
            }
        }
        return -1;
    }
};

TEST_F(Transitions, DelayedLoadShowsThePanelWaitsGameTimeThenLoads) {
    // At 60 frames a second: the wait ends in the frame where the delay has
    // passed, the load is prepared in the next and replaces the scene in the
    // one after.
    for (const double delay : {0.1, 2.0, 2.5, 3.5}) {
        eng->scenes().load_now("From");
        transitions::delayed_scene_load(screen(), &loading(), "Game Over Snow", delay);
        EXPECT_TRUE(loading().active_self()) << "shown at once";
        // A delay of 0.1 s is 6 frames, so the change is expected at frame 8, or 9 with the one
        // frame of slack allowed below; 3.5 s gives 212 or 213.
        const int expected = static_cast<int>(std::round(delay * 60.0)) + 2;
        const int n = frames_until_change(400);
        EXPECT_GE(n, expected) << "delay " << delay;
        EXPECT_LE(n, expected + 1) << "delay " << delay;
        EXPECT_EQ(scene(), "Game Over Snow");
    }
}

TEST_F(Transitions, DelayedLoadStallsAtTimeScaleZero) {
    transitions::delayed_scene_load(screen(), &loading(), "Game Over Snow", 2.0);
    eng->time().time_scale = 0.0;
    // At 60 frames a second this is ten seconds, five times the delay, yet the load is not even
    // requested because the wait counts game time.
    frames(600);
    EXPECT_EQ(scene(), "From");
    EXPECT_FALSE(eng->scenes().load_pending());
    eng->time().time_scale = 1.0;
    // The wait needs about 120 frames and the load up to 3 more, so 125 is enough.
    frames(125);
    EXPECT_EQ(scene(), "Game Over Snow");
}

TEST_F(Transitions, DelayedLoadEndsWithItsCaller) {
    transitions::delayed_scene_load(screen(), nullptr, "Game Over Snow", 0.1);
    screen().game_object().set_active(false);
    // The load would have happened by frame 9, so 30 frames show that it was cancelled and not
    // just late. The null panel shows that a caller may do without one.
    frames(30);
    EXPECT_EQ(scene(), "From");
    EXPECT_EQ(world().sequences().running_count(), 0u);
}

TEST_F(Transitions, PolledLoadSeesNotDoneThenDoneEvenAtTimeScaleZero) {
    eng->time().time_scale = 0.0;
    transitions::polled_scene_load(screen(), &loading(), "Game Over Snow");
    EXPECT_TRUE(loading().active_self());
    EXPECT_TRUE(eng->scenes().load_pending()) << "requested at once";
    EXPECT_EQ(world().sequences().running_count(), 1u) << "not done yet: it polls";
    frames(1);
    EXPECT_EQ(scene(), "From") << "done now, replaced in the next frame";
    frames(1);
    EXPECT_EQ(scene(), "Game Over Snow");
    EXPECT_EQ(world().sequences().running_count(), 0u);
}

TEST_F(Transitions, DirectAndImmediateLoads) {
    transitions::direct_async_load("Game Over Snow");
    EXPECT_FALSE(loading().active_self()) << "no panel";
    // One frame prepares the load and the next replaces the scene, whereas the immediate loads
    // below take a single frame.
    EXPECT_EQ(frames_until_change(10), 2);

    eng->scenes().load_now("From");
    transitions::immediate_load("Game Over Snow");
    EXPECT_EQ(frames_until_change(10), 1);

    eng->scenes().load_now("From");
    transitions::immediate_load(0);
    EXPECT_EQ(frames_until_change(10), 1);
    EXPECT_EQ(scene(), "Boot");
}

TEST_F(Transitions, SplashLoadsTheMainMenuTwoAndAHalfGameSecondsAfterItsFirstFrame) {
    catalogue.add("Mainmenu", [](engine::World& w) { w.create("menu"); });
    catalogue.add(
        "Splash", [](engine::World& w) { w.create("splash").add_component<game::splash>(); }, 1);
    eng->scenes().load_now(1);
    eng->time().time_scale = 0.0;
    frames(300);  // its first frame comes, but no game time passes
    ASSERT_TRUE(world().find("splash")->get_component<game::splash>()->started());
    EXPECT_EQ(scene(), "Splash");
    eng->time().time_scale = 1.0;
    frames(149);  // 2.483 s
    EXPECT_EQ(scene(), "Splash");
    EXPECT_FALSE(eng->scenes().load_pending());
    // The delay is reached at frame 150 and the change follows within 3 frames, so 149 + 4 = 153
    // covers the latest case.
    frames(4);
    EXPECT_EQ(scene(), "Mainmenu");
}

}  // namespace
