// The menu screens' rules that the scenario scripts cannot reach through
// the shipped scenes: arrow tests with odd lists, lists shorter than the
// vehicle count, bad level numbers, the reward listener's lifetime and
// quitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_fixture.h"
#include "game/core/progress_keys.h"
#include "game/menus/levelselection.h"
#include "game/menus/levelselection_snow.h"
#include "game/menus/main_menu.h"
#include "game/menus/vehicle_selection.h"
#include "support/engine_fixture.h"
#include "support/log_lines.h"

namespace {

namespace keys = game::keys;

// A garage with `n` vehicles (entries and models) and everything else its
// controller touches, shown at once unless `shown` is false.
class Garage : public test::AdsFixture {
  protected:
    // Builds the garage in one go and returns its controller. Callers that pass false for `shown`
    // can still change fields before the garage first appears, and must activate its object
    // themselves.
    game::VehicleSelection& make(int n, bool shown = true) {
        engine::World::ConstructionScope scope(world());
        auto& o = world().create("Garage");
        o.add_component<engine::AudioSource>();
        auto& g = o.add_component<game::VehicleSelection>();
        // Entries and models start hidden, so one found active later was switched on by the
        // controller. Prices rise by 100 per index: 0, 100, 200 and so on.
        for (int i = 0; i < n; ++i) {
            auto& entry = world().create("entry");
            entry.set_active(false);
            g.vehicleList.emplace_back(entry);
            auto& model = world().create("model");
            model.set_active(false);
            g.vehicles.emplace_back(model);
            g.vehicleprice.push_back(100 * i);
        }
        g.leftButton = world().create("left");
        g.rightButton = world().create("right");
        g.lockedImage = world().create("lock");
        g.buyBtn = world().create("buy");
        g.totalEarningTxt = world().create("cash").add_component<engine::Text>();
        g.vehiclepricetxt = world().create("price").add_component<engine::Text>();
        g.unlockDialog = world().create("unlock");
        g.insuficientCash = world().create("cash dialog");
        g.vehicleSelectionScript = o;
        // Decided before the scope ends. The listener test relies on a garage made hidden having
        // registered nothing by the time this method returns.
        o.set_active(shown);
        return g;
    }
};

TEST_F(Garage, ArrowTestsActEachOnTheirOwn) {
    auto& g = make(7);
    struct Case {
        int number, min, max;
        bool left, right;
    };
    const Case cases[] = {
        {3, 0, 6, true, true},
        {0, 0, 6, false, true},
        {6, 0, 6, true, false},
        {0, 0, 0, true, false},  // one vehicle: the last test wins, the left arrow stays
    };
    for (const Case& c : cases) {
        // Each arrow is first put in the opposite of its expected state, so the call has to set
        // both; one it left alone would fail.
        g.leftButton->set_active(!c.left);
        g.rightButton->set_active(!c.right);
        g.setLeftRightButtons(c.number, c.min, c.max);
        EXPECT_EQ(g.leftButton->active_self(), c.left)
            << c.number << " in " << c.min << ".." << c.max;
        EXPECT_EQ(g.rightButton->active_self(), c.right)
            << c.number << " in " << c.min << ".." << c.max;
    }
}

TEST_F(Garage, ListsShorterThanTheVehiclesAreSkippedWithAnError) {
    auto& g = make(3);
    // Three entries remain, but only one price and two models. Index 1 therefore lacks a price,
    // and index 2 lacks both a price and a model.
    g.vehicleprice.resize(1);
    g.vehicles.resize(2);
    frames(1);
    // Cleared after the first frame, so the error looked for below comes from the two steps to the
    // right and not from the garage starting up.
    engine::log().clear_capture();
    g.RightFun();
    g.RightFun();
    EXPECT_EQ(g.activeObjectIdx, 2);
    EXPECT_TRUE(g.vehicleList[2]->active_self());
    EXPECT_TRUE(test::logged_error_containing("no shown price for vehicle 2"));
    EXPECT_EQ(g.vehiclepricetxt->text, "") << "left as it was";
    frames(1);  // the per-frame refresh with the short lists
    g.NextBtnFun();
    EXPECT_TRUE(g.insuficientCash->active_self()) << "vehicle 3 is not owned";
}

TEST_F(Garage, IndicesWithoutAKeyCountAsOwnedAndAreNeverOffered) {
    auto& g = make(9);
    // Plenty of cash, so a lack of money cannot be the reason that no unlock is offered.
    keys::set(keys::TotalEarning, 1'000'000);
    // The first vehicle, and two indices past the seven vehicles of the shipped menu.
    for (int i : {0, 7, 8}) {
        g.activeObjectIdx = i;
        g.setLocks();
        EXPECT_FALSE(g.lockedImage->active_self()) << i;
        // Both dialogs are closed by hand in each round, because the round before leaves the cash
        // dialog open.
        g.unlockDialog->set_active(false);
        g.insuficientCash->set_active(false);
        g.showDialogs();
        EXPECT_FALSE(g.unlockDialog->active_self()) << i;
        EXPECT_TRUE(g.insuficientCash->active_self()) << i;
        // Called directly, without the dialog having been offered: even then nothing may be taken
        // from the purse.
        g.unlockFunction();
        EXPECT_EQ(keys::get(keys::TotalEarning), 1'000'000) << i;
    }
}

TEST_F(Garage, TheRewardListenerIsThereExactlyWhileTheGarageIsShown) {
    auto& ads = make_ad_manager();
    frames(1);
    // Counted before the garage exists and compared relative to that, so listeners that belong to
    // others do not matter.
    const std::size_t before = ads.onRewardedAdComplete.listener_count();
    auto& g = make(7, false);
    EXPECT_EQ(ads.onRewardedAdComplete.listener_count(), before);
    // Shown, hidden and shown again: a listener that was not removed on hiding would leave two
    // here instead of one.
    g.game_object().set_active(true);
    g.game_object().set_active(false);
    g.game_object().set_active(true);
    EXPECT_EQ(ads.onRewardedAdComplete.listener_count(), before + 1);
    // One reward pays 100, so a doubled listener would give 200. The same event after hiding must
    // leave the sum at 100.
    ads.onRewardedAdComplete.invoke();
    EXPECT_EQ(keys::get(keys::TotalEarning), 100);
    g.game_object().set_active(false);
    EXPECT_EQ(ads.onRewardedAdComplete.listener_count(), before);
    ads.onRewardedAdComplete.invoke();
    EXPECT_EQ(keys::get(keys::TotalEarning), 100);
}

// The lock is worked out as the garage is shown: Next pressed in that very
// frame, on a vehicle the player does not own, offers it instead of driving it.
TEST_F(Garage, NextInTheFrameItAppearsSeesTheLock) {
    auto& g = make(7, false);
    // Set while the garage is still hidden, since the lock is worked out for this index at the
    // moment the object is activated. No frame may run between that and the press of Next.
    g.activeObjectIdx = 2;
    g.game_object().set_active(true);
    EXPECT_TRUE(g.lockedImage->active_self());
    g.NextBtnFun();
    EXPECT_TRUE(g.insuficientCash->active_self());
    // Long enough for a delayed start to come through if Next had begun one. The saved choice
    // staying 0 shows that no vehicle was picked.
    frames(300);
    EXPECT_EQ(keys::get(keys::Vehicle), 0);
}

TEST_F(Garage, WithoutAnAdManagerTheGarageStillWorks) {
    auto& g = make(7);
    frames(2);
    g.showAd();
    g.BackButtonFun();
    // Hiding matters here too: the garage has to cope with there being no manager to take its
    // listener away from.
    g.game_object().set_active(false);
    EXPECT_EQ(keys::get(keys::VehicleOwned[0]), 1);
}

class Menu : public test::EngineFixture {};

TEST_F(Menu, TheMainMenuKeepsTheScreenAwakeAndYesQuits) {
    // An ordinary timeout to begin with, so the change made by the menu can be seen.
    eng->app().sleep_timeout = 30;
    game::MainMenu* menu = nullptr;
    {
        // The inner block closes the scope before the checks. The timeout is then tested without
        // running a frame, so the menu must have set it by the end of construction.
        engine::World::ConstructionScope scope(world());
        auto& o = world().create("menu");
        o.add_component<engine::AudioSource>();
        menu = &o.add_component<game::MainMenu>();
    }
    EXPECT_EQ(eng->app().sleep_timeout, engine::Application::k_never_sleep);
    frames(1);
    EXPECT_FALSE(eng->app().quit_requested());
    menu->ExitDialogYesButton();
    EXPECT_TRUE(eng->app().quit_requested());
    EXPECT_EQ(menu->game_object().get_component<engine::AudioSource>()->one_shots_played(), 1);
}

class Levels : public test::EngineFixture {
  protected:
    Levels() {
        // Gives the name a scene that can really be loaded, so a level started by mistake would
        // show up as the active scene instead of failing for want of an entry.
        catalogue.add("GamePlayNight", [](engine::World& w) { w.create("level"); });
    }
    // Works for any screen component with the members levelButton, loading and lockDialog, which
    // lets both level screens share the setup.
    template <class Screen>
    Screen& make(int buttons, bool with_locks = true) {
        engine::World::ConstructionScope scope(world());
        auto& o = world().create("levels");
        o.add_component<engine::AudioSource>();
        auto& s = o.add_component<Screen>();
        for (int i = 0; i < buttons; ++i) {
            auto& b = world().create("button");
            if (with_locks) {
                // The lock mark is the button's first child, which is how the tests below reach
                // it, through child(0).
                world().create("lock", &b);
            }
            s.levelButton.emplace_back(b.add_component<engine::Button>());
        }
        s.loading = world().create("loading");
        s.lockDialog = world().create("lock dialog");
        s.loading->set_active(false);
        s.lockDialog->set_active(false);
        return s;
    }
};

TEST_F(Levels, ABadLevelNumberStartsNothingAndChangesNothing) {
    // Every one of the twenty levels is unlocked, so a refusal can come only from the text itself.
    keys::set(keys::UnlockedLevel, 21);
    auto& s = make<game::Levelselection>(20);
    // Written after the screen is built, so nothing the screen stores while opening can replace
    // the 4 that is checked below.
    keys::set(keys::Level, 4);
    // "3x" and " 3" would pass a reader that stops at the first bad character or skips blanks. The
    // last one is all digits but too large for a 32-bit int.
    for (const char* bad : {"", "abc", "3x", " 3", "99999999999999"}) {
        engine::log().clear_capture();
        s.LoadLevel(bad);
        EXPECT_TRUE(test::logged_error_containing("is not a level number")) << bad;
        EXPECT_EQ(keys::get(keys::Level), 4) << bad;
        EXPECT_EQ(s.levelNum, 1) << bad;
        EXPECT_FALSE(s.loading->active_self()) << bad;
    }
    // A load may take effect only on a later frame, so a few are run before the active scene is
    // checked.
    frames(5);
    EXPECT_NE(eng->scenes().active_scene_name(), "GamePlayNight");
}

TEST_F(Levels, LockMarksAreOnlyHiddenAndAButtonWithoutOneIsSkipped) {
    // Stored before the screen is built, because the marks are already expected to be set when it
    // is returned: with 2 unlocked, the first two are hidden and the third stays.
    keys::set(keys::UnlockedLevelsnow, 2);
    auto& s = make<game::LevelselectionSnow>(3);
    EXPECT_FALSE(s.levelButton[1]->game_object().child(0).active_self());
    EXPECT_TRUE(s.levelButton[2]->game_object().child(0).active_self());
    EXPECT_EQ(keys::get(keys::FirstVisitMarker), "") << "not a first visit";
    // Put back by hand. A call with 0 has nothing to hide, and must leave the mark as it finds it.
    s.levelButton[0]->game_object().child(0).set_active(true);
    s.unlockLevels(0);
    EXPECT_TRUE(s.levelButton[0]->game_object().child(0).active_self()) << "never shown again";
    // Far more levels than the three buttons: the count has to stop at the end of the list.
    s.unlockLevels(1000);
    EXPECT_FALSE(s.levelButton[2]->game_object().child(0).active_self());

    // A button without a lock mark, or a missing one, is passed over and
    // the marks after it are still hidden.
    auto& mixed = make<game::LevelselectionSnow>(3, false);
    // One list now holds three cases: a button with no mark, an empty reference, and a button with
    // a mark. Stopping at either of the first two would leave the last mark visible.
    mixed.levelButton[1] = engine::Ref<engine::Button>();
    auto& mark = world().create("lock", &mixed.levelButton[2]->game_object());
    mixed.unlockLevels(5);
    EXPECT_FALSE(mark.active_self());
    EXPECT_TRUE(mixed.levelButton[0]->game_object().active_self()) << "the button stays";
}

}  // namespace
