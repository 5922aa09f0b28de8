// The saved picture as the window reads it at start: each key's values, and
// a value no setting has read as the default with a line naming the key.
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/store/memory_store.h"
#include "game/menus/picture_settings.h"
#include "support/log_lines.h"

namespace {

// Checks how stored picture settings become application fields, and how the render scale maps to
// an offered percentage. The first test gives each case a fresh store and application, saves at
// most one key, loads, then compares three fields and the number of logged complaints. The second
// skips the store and sets the scale directly, asking for the percentage in play and the one a
// press moves to.
TEST(PictureSettings, TheSavedPictureLoadsAndAValueNoSettingHasIsTheDefault) {
    struct Case {
        const char* key;
        int value;
        bool shadows;
        float scale;
        bool fast;
        bool logged;
    };
    const Case cases[] = {
        {nullptr, 0, true, 1.0f, false, false},  // nothing saved
        {"Video.ShadowsOff", 1, false, 1.0f, false, false},
        {"Video.ShadowsOff", 2, true, 1.0f, false, true},
        {"Video.RenderScale", 75, true, 0.75f, false, false},
        {"Video.RenderScale", 50, true, 0.5f, false, false},
        {"Video.RenderScale", 5, true, 1.0f, false, true},
        {"Video.RenderScale", 1000, true, 1.0f, false, true},
        {"Video.FastLighting", 1, true, 1.0f, true, false},
        {"Video.FastLighting", -1, true, 1.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key ? c.key : "none") + " " + std::to_string(c.value));
        engine::MemoryStore store;
        if (c.key) {
            store.set_int(c.key, c.value);
        }
        engine::Application app;
        app.shadows = !c.shadows;  // load() sets every field, whatever was there
        // 0.3 matches no expected scale, so a load that left this field untouched would fail in
        // every case.
        app.render_scale = 0.3f;
        app.fast_lighting = !c.fast;
        // The log is shared between cases, so lines from an earlier one must go before counting.
        engine::log().clear_capture();
        game::picture_settings::load(store, app);
        EXPECT_EQ(app.shadows, c.shadows);
        EXPECT_FLOAT_EQ(app.render_scale, c.scale);
        EXPECT_EQ(app.fast_lighting, c.fast);
        EXPECT_EQ(test::count_logged({"picture settings: \"", test::LogMatch::How::start}),
                  c.logged ? 1 : 0);
    }
}

TEST(PictureSettings, TheScaleInPlayIsTheNearestOfferedAndPressesGoRound) {
    engine::Application app;
    const struct {
        float scale;
        int percent;
        int next;
    } cases[] = {
        {1.0f, 100, 75}, {0.75f, 75, 50}, {0.5f, 50, 100}, {0.6f, 50, 100}, {0.25f, 50, 100}};
    // 0.6 is 60 percent, 10 away from 50 but 15 from 75, so it counts as 50; the press after 50
    // wraps round to 100.
    for (const auto& c : cases) {
        app.render_scale = c.scale;
        EXPECT_EQ(game::picture_settings::scale_percent(app), c.percent) << c.scale;
        EXPECT_EQ(game::picture_settings::next_scale_percent(app), c.next) << c.scale;
    }
}

}  // namespace
