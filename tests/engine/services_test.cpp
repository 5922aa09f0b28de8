// Engine services that behaviours reach directly: input edges, templates,
// the immediate-mode GUI, one-shots and links.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/app/services.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/gui/gui.h"
#include "engine/gui/recording_gui.h"
#include "engine/input/key_code.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "support/engine_fixture.h"

namespace {

// Uses the fixture's engine as it comes; the GUI tests have their own fixture below, which makes
// one with a recording GUI.
class Services : public test::EngineFixture {};

TEST_F(Services, KeyEdgesLastOneFrameAndAxesReadZeroUntilSet) {
    engine::Input& in = eng->input();
    EXPECT_EQ(in.get_axis("Vertical"), 0.0f);
    in.set_key(engine::key::space, true);
    // The key is set between frames and its edge is looked for after the next one. The second
    // frame clears the down edge while the key still reads as held.
    frames(1);
    EXPECT_TRUE(in.get_key_down(engine::key::space));
    EXPECT_TRUE(in.get_key(engine::key::space));
    frames(1);
    EXPECT_FALSE(in.get_key_down(engine::key::space)) << "a press is reported in one frame only";
    EXPECT_TRUE(in.get_key(engine::key::space));
    in.set_key(engine::key::space, false);
    frames(1);
    EXPECT_TRUE(in.get_key_up(engine::key::space));
    in.set_key(100000, true);  // out of range: ignored, never a crash
    EXPECT_FALSE(in.get_key(100000));
    EXPECT_FALSE(in.get_key(-1));
}

// Control axes read -1..1 whatever a source writes (game code multiplies
// them by motor powers and steering angles); pointer motion is unbounded
// but always a number.
TEST_F(Services, ControlAxesAreClampedAndNothingButNumbersIsStored) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        float written;
        float control;
        float motion;
    };
    // Each row is the value written, then what the control axis and the motion axis must read.
    // 1e30 becomes 1 on the control axis but stays 1e30 as motion. Infinity is not clamped to 1:
    // it reads 0 on both, as NaN does.
    const Row rows[] = {{0.25f, 0.25f, 0.25f}, {-1.0f, -1.0f, -1.0f}, {1e30f, 1.0f, 1e30f},
                        {-7.0f, -1.0f, -7.0f}, {inf, 0.0f, 0.0f},     {nan, 0.0f, 0.0f}};
    engine::Input& in = eng->input();
    // Both axes are reused from row to row. The row before infinity leaves -1 and -7 behind, so
    // reading 0 next shows that the old value was replaced and not kept.
    for (const Row& r : rows) {
        in.set_axis("Vertical", r.written);
        in.set_motion_axis("Mouse X", r.written);
        EXPECT_EQ(in.get_axis("Vertical"), r.control) << r.written;
        EXPECT_EQ(in.get_axis("Mouse X"), r.motion) << r.written;
    }
}

TEST_F(Services, TemplatesInstantiateUnderAParentAndUnknownNamesFailCleanly) {
    engine::Resources res;
    struct Marker : engine::Behaviour {
        int value = 0;
        // Tells three outcomes apart: -1 if awake never ran, 0 if it ran before the builder set
        // value, and 3 if it ran afterwards.
        int at_awake = -1;
        void awake() override { at_awake = value; }
    };
    res.add("Level1", [](engine::World& w, engine::GameObject& root) {
        // The value is assigned after add_component has returned, so awake must wait until the
        // builder has run. The ramp hangs under root, which is how the search in the children
        // finds it.
        w.create("ramp", &root).add_component<Marker>().value = 3;
    });
    auto& parent = world().create("LevelParent");
    engine::GameObject* level = res.instantiate(world(), "Level1", &parent.transform());
    ASSERT_NE(level, nullptr);
    // The new root takes the template's name and sits under the parent that was passed in.
    EXPECT_EQ(level->name(), "Level1");
    EXPECT_EQ(level->parent(), &parent);
    auto* marker = level->get_component_in_children<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->at_awake, 3) << "the builder's values are in place before awake";

    // Cleared first, so the last captured entry can only come from the failed call that follows.
    engine::log().clear_capture();
    EXPECT_EQ(res.instantiate(world(), "Level99", &parent.transform()), nullptr);
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(engine::log().captured().empty());
    EXPECT_EQ(engine::log().captured().back().level, engine::LogLevel::error);
}

class GuiServices : public test::EngineFixture {
  protected:
    // The gui member is already constructed when this body runs, though it is declared below, so
    // the engine gets the address of a live object.
    GuiServices() { make_engine({.gui = &gui}); }
    engine::RecordingGui gui;
};

TEST_F(GuiServices, PressedButtonReportsTrueExactlyOnce) {
    struct Panel : engine::Behaviour {
        int pressed = 0;
        static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::gui; }
        void on_gui() override {
            engine::gui::box({10, 10, 200, 100}, "Test panel");
            if (engine::gui::button({20, 40, 80, 30}, "Share")) {
                ++pressed;
            }
        }
    };
    auto& p = world().create("panel").add_component<Panel>();
    // One frame draws the panel, so the button is known to be on screen before it is pressed.
    frames(1);
    EXPECT_TRUE(gui.drew_text("Share"));
    gui.press("Share");
    // Runs more frames than the press needs: a press that was not used up by the first pass would
    // be counted again.
    frames(3);
    EXPECT_EQ(p.pressed, 1);
    EXPECT_FALSE(engine::gui::button({0, 0, 1, 1}, "Share")) << "no press outside a GUI pass";
}

// Each behaviour's on_gui() starts with the changed flag clear: one panel's
// toggle must not read as a change in the panel drawn after it.
TEST_F(GuiServices, ChangedIsEachPanelsOwn) {
    struct Panel : engine::Behaviour {
        std::string label;
        bool on = false;
        int changes = 0;
        static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::gui; }
        void on_gui() override {
            // toggle returns the new state, which the panel must store to keep it for the next
            // frame.
            on = engine::gui::toggle({10, 10, 100, 20}, on, label);
            // Asked right after the panel's own toggle. If the flag carried over from the first
            // panel, second.changes would rise when "First" is pressed.
            if (engine::gui::changed()) {
                ++changes;
            }
        }
    };
    auto& first = world().create("first").add_component<Panel>();
    first.label = "First";
    auto& second = world().create("second").add_component<Panel>();
    second.label = "Second";
    frames(1);
    gui.press("First");
    frames(2);
    EXPECT_TRUE(first.on);
    EXPECT_EQ(first.changes, 1);
    EXPECT_EQ(second.changes, 0);
    gui.press("Second");
    frames(2);
    EXPECT_EQ(first.changes, 1);
    EXPECT_EQ(second.changes, 1);
}

TEST_F(Services, OneShotsCountOnlyWhileTheSourceIsActive) {
    auto& o = world().create("speaker");
    auto& src = o.add_component<engine::AudioSource>();
    auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"click", 44100, {0.1f}});
    src.play_one_shot(clip);
    o.set_active(false);
    src.play_one_shot(clip);
    EXPECT_EQ(src.one_shots_played(), 1);
    // Checked with ASSERT because the next lines index the first entry. Only the play made before
    // the speaker was switched off is recorded.
    ASSERT_EQ(eng->recorded_audio().played().size(), 1u);
    EXPECT_EQ(eng->recorded_audio().played()[0].clip, "click");
    EXPECT_EQ(eng->recorded_audio().played()[0].object, "speaker");
}

// A headless run that plays for days keeps only the latest plays: the list
// holds its size while the count goes on.
TEST_F(Services, TheRecordOfPlayedSoundsIsARingOfTheLatest) {
    auto& o = world().create("speaker");
    auto& src = o.add_component<engine::AudioSource>();
    const auto& audio = eng->recorded_audio();
    const std::size_t limit = engine::RecordingAudio::k_played_limit;
    // Plays ten more than the limit, each under its own number. click0 to click9 fall out, so the
    // oldest one left is click10 and the newest is click(limit + 9).
    for (std::size_t i = 0; i < limit + 10; ++i) {
        auto clip = std::make_shared<engine::AudioClip>(
            engine::AudioClip{"click" + std::to_string(i), 44100, {0.1f}});
        src.play_one_shot(clip);
    }
    EXPECT_EQ(audio.played().size(), limit);
    EXPECT_EQ(audio.played_total(), limit + 10);
    EXPECT_EQ(audio.played().front().clip, "click10");
    EXPECT_EQ(audio.played().back().clip, "click" + std::to_string(limit + 9));
}

TEST_F(Services, OnlyWebAndStoreLinksLeaveTheGame) {
    // Counts the calls and opens nothing.
    struct Opener : engine::LinkOpener {
        int opened = 0;
        void open(const std::string&) override { ++opened; }
    } opener;
    eng->app().set_link_opener(&opener);
    eng->app().open_url("https://example.org/privacy");
    eng->app().open_url("market://details?id=x");
    eng->app().open_url("file:///etc/passwd");
    eng->app().open_url("; rm -rf /");
    // The https and market links reach the opener; the file path and the shell text do not.
    EXPECT_EQ(opener.opened, 2);
    EXPECT_EQ(eng->app().last_url(), "; rm -rf /") << "still recorded for the test harness";
    // The opener is a local that ends with this test body, while the engine belongs to the fixture
    // and outlives it, so the pointer is taken back first.
    eng->app().set_link_opener(nullptr);
}

}  // namespace
