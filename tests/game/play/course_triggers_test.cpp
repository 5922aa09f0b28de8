// The course triggers with real physics: a small body dropped through a
// trigger or onto a crash object, in simulated time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/progress_store.h"
#include "engine/ui/button.h"
#include "game/play/game_over.h"
#include "game/play/hud_camera_script.h"
#include "game/play/invoke_events.h"
#include "game/play/player_trigger_controller.h"
#include "game/play/player_triigger.h"
#include "game/play/player_triigger_snow.h"
#include "support/log_lines.h"

namespace {

// Each case starts from a scene of its own that loads nothing by itself, so
// the objects the case creates are the only ones in play.
class CourseTriggers : public ::testing::Test {
  protected:
    void SetUp() override {
        session = std::make_unique<app::Session>(app::Session::Config{});
        engine::log().clear_capture();
    }
    engine::World& world() { return session->engine().world(); }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            session->engine().run_frame(1.0 / 60.0);
        }
    }
    // A body of `colliders` unit boxes side by side, 3 m above the origin.
    engine::GameObject& body(const char* tag, int colliders) {
        engine::GameObject& root = world().create("Body");
        root.set_tag(tag);
        root.transform().set_local_position({0.0f, 3.0f, 0.0f});
        root.add_component<engine::Rigidbody>().set_mass(100.0f);
        for (int i = 0; i < colliders; ++i) {
            engine::GameObject& part = world().create("Part", &root);
            part.transform().set_local_position({1.1f * static_cast<float>(i), 0.0f, 0.0f});
            part.add_component<engine::BoxCollider>();
        }
        return root;
    }
    // A static box at the origin, wide enough for every body above.
    engine::GameObject& block(const char* tag, bool trigger) {
        engine::GameObject& o = world().create("Block");
        o.set_tag(tag);
        auto& box = o.add_component<engine::BoxCollider>();
        box.size = {10.0f, 1.0f, 10.0f};
        box.is_trigger = trigger;
        return o;
    }
    static int log_count(std::string_view text) { return test::count_logged({.text = text}); }

    int shown = 0;
    int hidden = 0;
    std::unique_ptr<app::Session> session;  // last, so it goes first
};

TEST_F(CourseTriggers, OnlyTheExactFinishTagReports) {
    struct Case {
        const char* tag;
        int reports;
    };
    for (const Case& c : {Case{"FinishLine", 1}, Case{"finishline", 0}, Case{"FinishLine ", 0},
                          Case{"Player", 0}, Case{"Untagged", 0}}) {
        SCOPED_TRACE(c.tag);
        session->engine().scenes().load_now("Game_Play");
        engine::log().clear_capture();
        session->store().set_string("GameOver", "");
        world().create("Level").add_component<game::HudCameraScript>();
        block(c.tag, true);
        body("Player", 1).add_component<game::PlayerTriigger>();
        seconds(1.5);
        EXPECT_EQ(log_count("enter"), c.reports);
        EXPECT_EQ(session->store().get_string("GameOver"), c.reports ? "LevelComplete" : "");
    }
}

TEST_F(CourseTriggers, EveryColliderOfTheVehicleReportsAndEnterComesFirst) {
    session->engine().scenes().load_now("Game_Play");
    world().create("Level").add_component<game::HudCameraScript>();
    block("FinishLine", true);
    body("Player", 3).add_component<game::PlayerTriigger>();
    seconds(1.5);
    EXPECT_EQ(log_count("enter"), 3);
    EXPECT_EQ(session->store().get_int("Earning"), 150);

    // Without the mode's controller the handler still logs, then says what
    // is missing; the snow handler does not report to the night controller.
    session->engine().scenes().load_now("Game_Play");
    engine::log().clear_capture();
    session->store().set_string("GameOver", "");
    world().create("Level").add_component<game::HudCameraScript>();
    block("FinishLine", true);
    body("Player", 1).add_component<game::PlayerTriiggerSnow>();
    seconds(1.5);
    const auto& lines = engine::log().captured();
    std::vector<std::string> texts;
    for (const auto& l : lines) {
        if (l.text == "enter" || l.text.find("HudCameraScriptsnow") != std::string::npos) {
            texts.push_back(l.text);
        }
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "enter");
    EXPECT_EQ(texts[1],
              "the finish line was crossed but there is no HudCameraScriptsnow in this scene");
    EXPECT_EQ(session->store().get_string("GameOver"), "");
    EXPECT_EQ(session->store().get_string("GameOversnow"), "");
}

TEST_F(CourseTriggers, TriggerControllerNotesTheLevelAndReportsToTheNightController) {
    session->engine().scenes().load_now("Game_Play");
    session->store().set_int("Level", 6);
    world().create("Level").add_component<game::HudCameraScript>();
    block("FinishLine", true);
    auto& handler = body("Player", 1).add_component<game::PlayerTriggerController>();
    const auto* cls = session->engine().classes().class_of(handler);
    ASSERT_NE(cls, nullptr);
    const auto* field = cls->fields.find_field("levelPrefs");
    ASSERT_NE(field, nullptr);
    seconds(0.05);  // its first frame; the body has not reached the line yet
    EXPECT_EQ(*static_cast<int*>(field->address(cls->self(handler))), 6);
    seconds(1.5);
    EXPECT_EQ(log_count("enter"), 1);
    EXPECT_EQ(session->store().get_string("GameOver"), "LevelComplete");
}

TEST_F(CourseTriggers, CrashObjectsAnswerOnlyThePlayer) {
    for (const char* tag : {"Untagged", "player", "Player"}) {
        SCOPED_TRACE(tag);
        const bool player = std::string(tag) == "Player";
        session->engine().scenes().load_now("Game Over");
        engine::log().clear_capture();
        block("Untagged", false).add_component<game::GameOver>();
        // The tag is on the body's object; its colliders sit on children.
        body(tag, 2);
        seconds(1.0);
        // Each collider of the body that touches reports (two here).
        EXPECT_EQ(log_count("game Over") > 0, player);
        EXPECT_EQ(session->engine().scenes().active_scene_name(),
                  player ? "Game_Play" : "Game Over");
        EXPECT_EQ(session->store().get_string("GameOver"), "");
    }
    // Wrecked outside a level: nothing to retry, the one way on is back to
    // the menus.
    engine::GameObject* retry = nullptr;
    for (const auto& o : world().objects()) {
        retry = o->name() == "RetryButton" ? o.get() : retry;
    }
    ASSERT_NE(retry, nullptr);
    EXPECT_FALSE(retry->active_self());
    engine::GameObject* menu = world().find("MenuButton");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->get_component<engine::Button>()->click());
    EXPECT_TRUE(world().find("Loading")->active_self());
    seconds(0.05);
    EXPECT_EQ(session->engine().scenes().active_scene_name(), "Mainmenu");
}

TEST_F(CourseTriggers, TheWreckScreenRetriesTheLevelThatWrecked) {
    for (const char* scene : {"GamePlayNight", "GamePlaySnow"}) {
        SCOPED_TRACE(scene);
        session->store().set_int("Level", 4);
        session->store().set_int("Levelsnow", 6);
        session->engine().scenes().load_now(scene);
        block("Untagged", false).add_component<game::GameOver>();
        body("Player", 1);
        seconds(1.0);
        ASSERT_EQ(session->engine().scenes().active_scene_name(), "Game_Play");
        engine::GameObject* retry = world().find("RetryButton");
        ASSERT_NE(retry, nullptr);
        ASSERT_TRUE(retry->active_self());
        ASSERT_TRUE(retry->get_component<engine::Button>()->click());
        EXPECT_TRUE(world().find("Loading")->active_self());
        // The same wait as the retry key and the level's own restart.
        seconds(1.9);
        EXPECT_EQ(session->engine().scenes().active_scene_name(), "Game_Play");
        seconds(0.2);
        EXPECT_EQ(session->engine().scenes().active_scene_name(), scene);
        EXPECT_EQ(session->store().get_int("Level"), 4);
        EXPECT_EQ(session->store().get_int("Levelsnow"), 6);
    }
}

// Loaded by hand, the wreck screen follows the same rule as after a wreck:
// RETRY is there exactly when "LastGameplay" names a gameplay scene, and
// without it MAIN MENU stands in the middle of the card, not beside a gap.
TEST_F(CourseTriggers, TheWreckScreenLoadedByHandOffersTheLevelLastPlayed) {
    struct Case {
        const char* last;
        bool retry;
    };
    for (const Case& c : {Case{"GamePlaySnow", true}, Case{"GamePlayNight", true}, Case{"", false},
                          Case{"Game_Play", false}, Case{"Mainmenu", false}}) {
        SCOPED_TRACE(c.last);
        session->store().set_string("LastGameplay", c.last);
        session->engine().scenes().load_now("Game_Play");
        engine::GameObject* retry = nullptr;
        for (const auto& o : world().objects()) {
            retry = o->name() == "RetryButton" ? o.get() : retry;
        }
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->active_self(), c.retry);
        const engine::Rect menu = world().find("MenuButton")->get_component<engine::Button>()->rect;
        const float card_middle = 460.0f + 1000.0f / 2.0f;
        EXPECT_EQ(menu.x + menu.width / 2.0f == card_middle, !c.retry);
        if (c.retry) {
            ASSERT_TRUE(retry->get_component<engine::Button>()->click());
            seconds(2.1);
            EXPECT_EQ(session->engine().scenes().active_scene_name(), c.last);
        }
    }
}

// Once the finish is in, a crash object touched before the results screen
// comes no longer counts: the results load goes ahead and pays. The contact
// is handed over directly, since whether the one frame between the request
// and the new scene holds a physics step depends on the step's phase.
TEST_F(CourseTriggers, ACrashAfterTheFinishDoesNotReplaceTheResults) {
    session->engine().scenes().load_now("Game_Play");
    auto& level = world().create("Level").add_component<game::HudCameraScript>();
    auto& crash = block("Untagged", false).add_component<game::GameOver>();
    engine::Collision contact;
    contact.game_object = &body("Player", 1);
    seconds(0.05);
    level.LevelComplete();
    crash.on_collision_enter(contact);
    seconds(0.1);
    EXPECT_EQ(log_count("game Over"), 0);
    EXPECT_EQ(session->engine().scenes().active_scene_name(), "Game Over");
    EXPECT_EQ(session->store().get_int("TotalEarning"), 150);
}

TEST_F(CourseTriggers, InvokeEventsRaisesOncePerChange) {
    engine::GameObject& o = world().create("Panel");
    o.set_active(false);
    auto& events = o.add_component<game::InvokeEvents>();
    events.onEnable.add_listener([this] { ++shown; });
    events.onDisable.add_listener([this] { ++hidden; });
    for (bool active : {true, true, false, false, true, false, true}) {
        o.set_active(active);
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(hidden, 2);
    // Hidden with its parent, shown again with it.
    engine::GameObject& parent = world().create("Parent");
    o.transform().set_parent(&parent.transform());
    parent.set_active(false);
    parent.set_active(true);
    EXPECT_EQ(hidden, 3);
    EXPECT_EQ(shown, 4);
}

}  // namespace
