// The android platform played by touch alone, as a phone's screen reports
// it: each finger's own events, and for the first finger the pointer
// events the system makes from it. The pads drive a level, the pause menu
// and the results answer fingers, and the pads are never drawn over the
// pause menu.
#include <string>

#include <gtest/gtest.h>

#include "content/levels/level_drive.h"
#include "engine/core/game_object.h"
#include "engine/core/player_avatar.h"
#include "engine/core/transform.h"
#include "engine/platform/canvas_transform.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/progress_store.h"
#include "engine/ui/button.h"
#include "game/play/level_controller.h"
#include "game/vehicle/key_pilot.h"
#include "services/touch_controls/touch_controls.h"
#include "window_fixture.h"

namespace {

using touch_controls::TouchControls;

class AndroidTouch : public test::WindowFixture {
  protected:
    void configure(app::WindowedGame::Config& c) override {
        c.platform = engine::Platform::android;
    }

    // A finger down at a window pixel; the first finger is the pointer too.
    void finger_down(std::int64_t finger, glm::ivec2 p) {
        game->window().push_finger(finger, p.x, p.y, true);
        if (finger == k_first) {
            game->window().push_pointer(p.x, p.y, true, 1, true);
        }
    }
    void finger_up(std::int64_t finger, glm::ivec2 p) {
        game->window().push_finger(finger, p.x, p.y, false);
        if (finger == k_first) {
            game->window().push_pointer(p.x, p.y, false, 1, true);
        }
    }
    // A tap with the first finger on the shown button of that name.
    void tap(const char* name) {
        engine::GameObject* o = world().find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto* b = o->get_component<engine::Button>();
        ASSERT_NE(b, nullptr) << name;
        const engine::Rect r = engine::CanvasTransform::fit(k_width, k_height)
                                   .to_window(b->rect, engine::resolved_anchor(*b));
        const glm::ivec2 p{static_cast<int>(r.center_x()), static_cast<int>(r.center_y())};
        finger_down(k_first, p);
        frames(2);
        finger_up(k_first, p);
        frames(3);
    }
    glm::ivec2 control(const engine::Rect& design) const {
        const engine::Rect r = game->touch().on_screen(design);
        return {static_cast<int>(r.center_x()), static_cast<int>(r.center_y())};
    }
    engine::ProgressStore& store() { return *game->engine().store(); }

    static constexpr std::int64_t k_first = 1;
    static constexpr std::int64_t k_second = 2;
    static constexpr std::int64_t k_third = 3;
};

TEST_F(AndroidTouch, ThePadsDriveAndThePauseMenuAndTheResultsAnswerFingers) {
    store().set_int("Level", 1);
    store().set_int("Vehicle", 1);
    ASSERT_TRUE(game->engine().scenes().load_now("GamePlayNight"));
    TouchControls& touch = game->touch();
    frames(2);
    EXPECT_TRUE(touch.on_screen_shown()) << "a phone shows them from the start";
    engine::GameObject* truck = engine::PlayerAvatar::find_active(world());
    ASSERT_NE(truck, nullptr);
    frames(60 * 4);  // the countdown

    // GAS with the first finger, the steering pad's right half with a second.
    const glm::vec3 start = truck->transform().position();
    const glm::ivec2 gas = control(TouchControls::k_accelerator);
    finger_down(k_first, gas);
    frames(60 * 2);
    EXPECT_GT(touch.vertical(), 0.9f);
    const engine::Rect pad = touch.on_screen(TouchControls::k_steer_pad);
    const glm::ivec2 right{static_cast<int>(pad.x + pad.width * 0.9f),
                           static_cast<int>(pad.center_y())};
    finger_down(k_second, right);
    frames(10);
    EXPECT_GT(touch.horizontal(), 0.3f) << "the second finger steers while the first holds GAS";
    finger_up(k_second, right);
    finger_up(k_first, gas);
    frames(3);
    EXPECT_EQ(touch.vertical(), 0.0f);
    EXPECT_GT(glm::length(truck->transform().position() - start), 3.0f) << "GAS drove the truck";

    // The pause menu by touch, with the pads off the screen while it is up.
    auto* level = world().find_component<game::LevelController>();
    ASSERT_NE(level, nullptr);
    tap("PauseButton");
    ASSERT_TRUE(level->pauseMenu->active_self());
    EXPECT_FALSE(touch.on_screen_shown()) << "never drawn over the pause menu";
    tap("Resume");
    EXPECT_FALSE(level->pauseMenu->active_self());
    EXPECT_TRUE(touch.on_screen_shown());

    // The results by touch: NEXT after a completion plays the next level.
    store().set_string("GameOver", "LevelComplete");
    ASSERT_TRUE(game->engine().scenes().load_now("Game Over"));
    frames(3);
    EXPECT_FALSE(touch.on_screen_shown()) << "no player: no pads";
    tap("NextButton");
    frames(10);
    EXPECT_EQ(store().get_int("Level"), 2);
}

// A whole level by the pads: the key pilot decides, as a player would,
// which of GAS, BRAKE and the steering pad's halves to hold, and its
// fingers press them on the screen. GAS is the first finger, so it is the
// pointer too and is held over the line: the results must not take that
// release as a tap on NEXT, which sits under the GAS pad on a phone.
TEST_F(AndroidTouch, APadDrivenLevelReachesItsFinishAndTheResultsTakeATap) {
    store().set_int("Level", 1);
    store().set_int("Vehicle", 1);
    ASSERT_TRUE(game->engine().scenes().load_now("GamePlayNight"));
    frames(2);
    game::KeyPilot* pilot = content::engage_key_pilot(world(), content::CourseSet::night, 1);
    ASSERT_NE(pilot, nullptr);
    const glm::ivec2 gas = control(TouchControls::k_accelerator);
    const glm::ivec2 brake = control(TouchControls::k_brake);
    const engine::Rect pad = game->touch().on_screen(TouchControls::k_steer_pad);
    const int pad_y = static_cast<int>(pad.center_y());
    const glm::ivec2 left{static_cast<int>(pad.x + pad.width * 0.1f), pad_y};
    const glm::ivec2 right{static_cast<int>(pad.x + pad.width * 0.9f), pad_y};
    bool gas_held = false;
    bool brake_held = false;
    int steer = 0;  // -1 left, 0 no finger, 1 right
    const auto hold = [&](bool& held, bool want, std::int64_t finger, glm::ivec2 at) {
        if (want != held) {
            want ? finger_down(finger, at) : finger_up(finger, at);
            held = want;
        }
    };
    const auto& scenes = game->engine().scenes();
    // Drawn at 20 frames a second, as a slow phone does, so that the drive
    // costs a third of the frames; the pilot and the physics run on game time.
    for (int i = 0; i < 20 * 90 && scenes.active_scene_name() == "GamePlayNight"; ++i) {
        const auto& k = pilot->keys();
        hold(gas_held, k[game::KeyPilot::up], k_first, gas);
        hold(brake_held, k[game::KeyPilot::down], k_third, brake);
        const int want = k[game::KeyPilot::left] ? -1 : k[game::KeyPilot::right] ? 1 : 0;
        if (want != steer) {
            if (want == 0) {
                finger_up(k_second, steer < 0 ? left : right);
            } else {
                finger_down(k_second, want < 0 ? left : right);
            }
            steer = want;
        }
        ads_clock.step(1.0 / 20.0);
        ASSERT_TRUE(game->step(1.0 / 20.0));
    }
    ASSERT_EQ(scenes.active_scene_name(), "Game Over") << "the level was not finished by the pads";
    EXPECT_EQ(store().get_string("GameOver"), "LevelComplete");
    EXPECT_EQ(store().get_int("Level"), 1) << "GAS let go over the results pressed NEXT";
    hold(gas_held, false, k_first, gas);
    hold(brake_held, false, k_third, brake);
    if (steer != 0) {
        finger_up(k_second, steer < 0 ? left : right);
    }
    frames(10);
    EXPECT_EQ(store().get_int("Level"), 1) << "the fingers lifting pressed something";
    tap("NextButton");
    frames(10);
    EXPECT_EQ(store().get_int("Level"), 2);
}

}  // namespace
