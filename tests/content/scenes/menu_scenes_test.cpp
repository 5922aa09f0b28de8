// What the shipped menu scenes bind their buttons to, pressed as a player
// presses them: the results card's NEXT only after a completion, and the
// level selections' unlock button only through a rewarded video.
#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/play/results_screen.h"
#include "services/ads_sdk/ad_network.h"

namespace {

// Each step is a fixed 1/60 s, so n frames stand for n/60 seconds of engine time however fast the
// machine runs them.
void frames(app::Session& session, int n) {
    for (int i = 0; i < n; ++i) {
        session.engine().run_frame(1.0 / 60.0);
    }
}

// The button on the shown object `name`; null when there is none.
engine::Button* button_named(app::Session& session, const char* name) {
    engine::GameObject* o = session.engine().world().find(name);
    return o ? o->get_component<engine::Button>() : nullptr;
}

TEST(MenuScenes, NextIsOfferedOnlyAfterACompletion) {
    struct Case {
        const char* scene;
        const char* outcome_key;
        const char* outcome;
        bool next;
    };
    const Case cases[] = {
        {"Game Over", "GameOver", "LevelComplete", true},
        {"Game Over", "GameOver", "Crash", false},
        {"Game Over", "GameOver", "TimeUp", false},
        {"Game Over Snow", "GameOversnow", "LevelCompletesnow", true},
        {"Game Over Snow", "GameOversnow", "Crashsnow", false},
        {"Game Over Snow", "GameOversnow", "TimeUpsnow", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.outcome);
        app::Session session(app::Session::Config{});
        // Both modes' levels start at 4, so the check at the end can add them up without asking
        // which mode a case plays: 4 + 4 = 8 when nothing advances, 5 + 4 = 9 after one step in
        // either mode.
        session.store().set_int("Level", 4);
        session.store().set_int("Levelsnow", 4);
        session.store().set_string(c.outcome_key, c.outcome);
        ASSERT_TRUE(session.engine().scenes().load_now(c.scene));
        frames(session, 1);
        auto* screen = session.engine().world().find_component<game::ResultsScreen>();
        ASSERT_NE(screen, nullptr);
        engine::GameObject* next = screen->NextButtonSkip.get();
        ASSERT_NE(next, nullptr);
        // The return value of click() is what is compared here: a completion must accept the
        // press, and a crash or a time-up must turn it down.
        EXPECT_EQ(next->get_component<engine::Button>()->click(), c.next);
        // The frames run for refused presses too, so a level that crept up a little later would
        // still show in the sum.
        frames(session, 5);
        EXPECT_EQ(session.store().get_int("Level") + session.store().get_int("Levelsnow"),
                  c.next ? 9 : 8);
    }
}

TEST(MenuScenes, TheUnlockButtonPlaysARewardedVideoAndUnlocksOnItsReward) {
    app::Session session(app::Session::Config{});
    session.store().set_int("GDPRShown", 1);
    session.store().set_int("GDPR_Terms", 2);
    ASSERT_TRUE(session.engine().scenes().load_now(0));
    // Frames are run until the main menu is the active scene. The cap of 600 frames, ten seconds
    // of engine time, keeps the loop from running forever if it never comes up.
    for (int i = 0; i < 600 && session.engine().scenes().active_scene_name() != "Mainmenu"; ++i) {
        frames(session, 1);
    }
    struct Case {
        const char* scene;
        const char* unlocked_key;
    };
    // Both cases share the one session, so the second starts from the store the first left behind.
    // Each reads its own key, which is why both can expect to start at 1.
    for (const Case& c :
         {Case{"NightMod", "UnlockedLevel"}, Case{"SnowMod", "UnlockedLevelsnow"}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(session.engine().scenes().load_now(c.scene));
        frames(session, 2);
        EXPECT_EQ(session.store().get_int(c.unlocked_key), 1);
        ads_sdk::AdNetwork* network = ads_sdk::AdNetwork::current();
        ASSERT_NE(network, nullptr);
        engine::Button* unlock = button_named(session, "UnlockButton");
        ASSERT_NE(unlock, nullptr);
        ASSERT_TRUE(unlock->click());
        // No frame has run since the click, so this sees the store exactly as the press left it.
        // Moving it below the frames would let the reward in and lose the difference between
        // pressing and being rewarded.
        EXPECT_EQ(session.store().get_int(c.unlocked_key), 1) << "nothing before the reward";
        EXPECT_NE(network->presenting(), nullptr) << "the video is on screen";
        // Three frames are enough for the video to end and its reward to arrive, taking the key
        // from 1 to 2.
        frames(session, 3);
        EXPECT_EQ(network->presenting(), nullptr);
        EXPECT_EQ(session.store().get_int(c.unlocked_key), 2) << "one level for the video";
    }
}

}  // namespace
