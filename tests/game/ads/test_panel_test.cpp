// The tester's panel (GuiManager) and the share and rate buttons
// (ShareAndRate): button sizes from the screen, the exact bridge call each
// panel button makes, and the order of the share sequence's Java calls.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "content/config/store_listing_data.h"
#include "content/embedded_data.h"
#include "engine/app/application.h"
#include "engine/app/services.h"
#include "engine/gui/recording_gui.h"
#include "game/ads/gui_manager.h"
#include "game/ads/share_and_rate.h"
#include "services/android/game_activity.h"
#include "services/android/intent_class.h"
#include "support/overlay_recorder.h"

namespace {

using android::JavaCall;
using ::testing::ElementsAre;

// Adds a recording GUI and more of the Java side to the ads fixture. The runtime and the engine
// belong to the bases, so they exist before these members are built and are still there when the
// members go.
class TestPanelTest : public test::AdsFixture {
  protected:
    TestPanelTest() : intents(runtime), game_activity(runtime) {
        // The recording GUI lets the test press the panel's buttons by label.
        eng->set_gui(&gui);
    }
    // Has to happen here: gui is destroyed before the base destructor drops the engine, which
    // would otherwise still hold a pointer to it.
    ~TestPanelTest() override { eng->set_gui(nullptr); }

    // Every call into the Java side since `from`, as "Class.member(args)".
    std::vector<std::string> calls_since(std::size_t from) const {
        // Callers take the size of the call list first and pass it as the start, so set-up calls
        // stay out of the result. With nothing new the result is empty.
        std::vector<std::string> out;
        const auto& calls = runtime.calls();
        for (std::size_t i = from; i < calls.size(); ++i) {
            std::string s = calls[i].class_name + "." + calls[i].member + "(";
            for (std::size_t a = 0; a < calls[i].args.size(); ++a) {
                const auto& v = calls[i].args[a];
                // Objects are written as their class name and other values as text. An empty
                // string still keeps its place between the bars, as in "OK||Tag 001".
                s += (a ? "|" : "") + (v.as_object() ? v.as_object()->class_name() : v.to_string());
            }
            out.push_back(s + ")");
        }
        return out;
    }

    engine::RecordingGui gui;
    android::IntentClass intents;
    android::GameActivity game_activity;
};

// The odd sizes tell cutting off from rounding. The wanted width is half the screen less 20: 1081
// / 2 gives 540, then 520. The wanted height is a fifth: 1919 / 5 = 383.8 gives 383, not 384.
TEST_F(TestPanelTest, ButtonSizesFollowTheScreenInWholeNumbers) {
    struct Case {
        int width, height;
        float button_width, button_height;
    };
    // One panel serves all the cases, so each frame has to pick up the new screen size; sizing
    // only at creation would fail from the third case on.
    auto& panel = world().create("TestPanel").add_component<game::GuiManager>();
    for (const Case c : {Case{1920, 1080, 940.0f, 216.0f}, Case{1920, 1081, 940.0f, 216.0f},
                         Case{1081, 1919, 520.0f, 383.0f}}) {
        eng->app().screen_width = c.width;
        eng->app().screen_height = c.height;
        frames(1);
        EXPECT_EQ(panel.ButtonWidth, c.button_width) << c.width << "x" << c.height;
        EXPECT_EQ(panel.ButtonHeight, c.button_height) << c.width << "x" << c.height;
    }
}

TEST_F(TestPanelTest, EachButtonSitsInItsCellAndMakesItsBridgeCall) {
    // The bridge runs its first frame here, before any calls are counted, so its own set-up cannot
    // show up among a button's calls.
    make_bridge();
    // The screen is set before the panel is made because the width is checked below before any
    // frame has run.
    eng->app().screen_width = 1920;
    eng->app().screen_height = 1080;
    auto& panel = world().create("TestPanel").add_component<game::GuiManager>();
    EXPECT_EQ(panel.ButtonWidth, 940.0f) << "sized when made";
    frames(1);

    struct Case {
        const char* label;
        engine::Rect rect;
        const char* call;
    };
    // The cells are 10 apart: the second column starts at 10 + 940 + 10 = 960, and the rows at 10,
    // 10 + 216 + 10 = 236 and 236 + 226 = 462.
    const Case cases[] = {
        {"Short Toast",
         {10, 10, 940, 216},
         "com.kestrune.androidutilities.CallActivity.toastShort(Test Message)"},
        {"Long Toast",
         {960, 10, 940, 216},
         "com.kestrune.androidutilities.CallActivity.toastLong(Test Message)"},
        {"Dialog Box With One Button",
         {10, 236, 940, 216},
         "com.kestrune.androidutilities.CallActivity.dialogBoxWithOneButton(Test Title|Test "
         "Message|OK||Tag 001)"},
        {"Dialog Box With Two Buttons",
         {960, 236, 940, 216},
         "com.kestrune.androidutilities.CallActivity.dialogBoxWithTwoButtons(Test Title|Test "
         "Message|Yes|No|test_dialog_icon|Tag 002)"},
        {"Dialog Box With Three Buttons",
         {10, 462, 940, 216},
         "com.kestrune.androidutilities.CallActivity.dialogBoxWithThreeButtons(Test Title|Test "
         "Message|Yes|No|Neutral|test_dialog_icon|Tag 003)"},
    };
    for (const Case& c : cases) {
        // Looked up afresh for each button, since the frame at the end of the loop runs the panel
        // again. The found entry is not used after that frame.
        const auto& drawn = gui.last_pass();
        auto it = std::find_if(drawn.begin(), drawn.end(),
                               [&](const auto& d) { return d.text == c.label; });
        // Stops the test when the label is missing, because the checks below read through the
        // iterator.
        ASSERT_NE(it, drawn.end()) << c.label;
        EXPECT_EQ(it->kind, engine::RecordingGui::Kind::button);
        EXPECT_EQ(it->rect.x, c.rect.x) << c.label;
        EXPECT_EQ(it->rect.y, c.rect.y) << c.label;
        EXPECT_EQ(it->rect.width, c.rect.width) << c.label;
        EXPECT_EQ(it->rect.height, c.rect.height) << c.label;

        const std::size_t before = runtime.calls().size();
        // The press is made by label and a frame follows, so the panel can run with the button
        // pressed before the calls are read.
        gui.press(c.label);
        frames(1);
        // The whole list must be this one call, so a button that called twice or also reached
        // another method would fail.
        EXPECT_THAT(calls_since(before), ElementsAre(c.call)) << c.label;
    }
}

TEST_F(TestPanelTest, ShareWaitsForTheDrawnFrameThenCallsInOrder) {
    auto& share = world().create("ShareAndRate").add_component<game::ShareAndRate>();
    EXPECT_EQ(share.subject, "Gravelmoor Rally");
    EXPECT_EQ(share.body,
              "https://play.google.com/store/apps/details?id=com.kestrune.gravelmoorrally");
    frames(1);
    // Taken after the first frame, so that whatever the component does on starting is not counted
    // as part of the share.
    const std::size_t before = runtime.calls().size();
    share.OnAndroidTextSharingClick();
    EXPECT_TRUE(calls_since(before).empty()) << "nothing before the frame has been drawn";
    frames(1);
    // Reads of Java fields are recorded too, which is why ACTION_SEND() comes before the setAction
    // that uses its value. The plain intent and the chooser both print as android.content.Intent,
    // so this list alone cannot tell which one was started.
    EXPECT_THAT(
        calls_since(before),
        ElementsAre("android.content.Intent.<init>()", "android.content.Intent.ACTION_SEND()",
                    "android.content.Intent.setAction(android.intent.action.SEND)",
                    "android.content.Intent.setType(text/plain)",
                    "android.content.Intent.EXTRA_SUBJECT()",
                    "android.content.Intent.putExtra(android.intent.extra.SUBJECT|Gravelmoor "
                    "Rally)",
                    "android.content.Intent.EXTRA_TEXT()",
                    "android.content.Intent.putExtra(android.intent.extra.TEXT|https://"
                    "play.google.com/store/apps/details?id=com.kestrune.gravelmoorrally)",
                    "com.gravelmoor.engine.GamePlayer.currentActivity()",
                    "android.content.Intent.createChooser(android.content.Intent|Share Via)",
                    "android.app.Activity.startActivity(android.content.Intent)"));
    // The title was given only to createChooser, while the subject, text and type were put on the
    // inner intent; finding all four here shows that the chooser was started with that intent
    // inside it.
    const auto* sheet = game_activity.share_sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title, "Share Via");
    EXPECT_EQ(sheet->subject, "Gravelmoor Rally");
    EXPECT_EQ(sheet->text, share.body);
    EXPECT_EQ(sheet->type, "text/plain");

    // Drawn whole on its panel in every window shape: at 4:3 the panel
    // holds on to the bottom edge, and so must everything on it.
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{800, 600}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // A new recorder for each window shape, so the counts below cover a single drawing.
        test::OverlayRecorder painter;
        game_activity.draw_overlay(painter);
        ASSERT_EQ(painter.fills.size(), 2u);  // the dim, the panel
        // Fills are kept in drawing order, so the second is the panel. The count is asserted first
        // to make the index valid.
        const engine::Rect panel = test::in_window(painter.fills[1], w, h);
        std::vector<test::OverlayRecorder::Drawn> on_it = painter.texts;
        on_it.insert(on_it.end(), painter.buttons.begin(), painter.buttons.end());
        // Without this count, a sheet drawn without its buttons would pass the loop below.
        ASSERT_EQ(painter.buttons.size(), 2u);
        for (const auto& d : on_it) {
            const engine::Rect r = test::in_window(d, w, h);
            // Half a pixel is allowed for rounding. At 800 x 600 the canvas is 450 high with 75 to
            // spare above and below, so an item left at the centre would sit 75 pixels too high
            // against a panel held to the bottom.
            EXPECT_TRUE(r.x >= panel.x - 0.5f && r.y >= panel.y - 0.5f &&
                        r.x + r.width <= panel.x + panel.width + 0.5f &&
                        r.y + r.height <= panel.y + panel.height + 0.5f)
                << d.text << " at " << r.y << ", the panel from " << panel.y;
        }
    }

    // The sheet's buttons: copy keeps it open, close closes it.
    EXPECT_TRUE(game_activity.copy_text());
    EXPECT_EQ(eng->app().last_copied(), share.body);
    EXPECT_TRUE(game_activity.close_sheet());
    // The sheet pointer taken earlier must not be used from here on, as the activity no longer has
    // a sheet.
    EXPECT_EQ(game_activity.share_sheet(), nullptr);
}

TEST_F(TestPanelTest, RateOpensTheStoreDetailsDeepLinkAndIosShareDoesNothing) {
    auto& share = world().create("ShareAndRate").add_component<game::ShareAndRate>();
    frames(1);
    const std::size_t before = runtime.calls().size();
    share.OniOSTextSharingClick();
    // The Android share acts only after a frame, so one is run here too; otherwise a delayed call
    // would be missed.
    frames(1);
    EXPECT_TRUE(calls_since(before).empty());
    share.RateUs();
    // No frame is run after RateUs, so the link has to be opened within the call itself.
    EXPECT_EQ(eng->app().last_url(), "market://details?id=com.kestrune.gravelmoorrally");
}

}  // namespace

namespace {

// The store listing comes from the configuration file; bad values keep the
// shipped ones and say why.
TEST(StoreListingData, BadValuesKeepTheShippedOnesAndAreNamed) {
    struct Case {
        const char* json;
        const char* problem;  // the start of the one message expected, or "" for none
        const char* application_id;
    };
    // Covers an accepted value, an absent one, text that is not JSON, then a bad character, a
    // wrong type, a wrong scheme and an unknown key. The web_link case needs the j delimiter
    // because its JSON contains a bracket followed by a quote, which would end a plain raw string.
    const Case cases[] = {
        {R"({"store": {"application_id": "com.example.game"}})", "", "com.example.game"},
        {R"({})", "", "com.kestrune.gravelmoorrally"},
        {R"(not json)", "not a JSON object", "com.kestrune.gravelmoorrally"},
        {R"({"store": {"application_id": "x&evil=1"}})",
         "store.application_id:", "com.kestrune.gravelmoorrally"},
        {R"({"store": {"application_id": 7}})", "store.application_id: not a non-empty string",
         "com.kestrune.gravelmoorrally"},
        {R"j({"store": {"web_link": "javascript:alert(1)"}})j", "store.web_link: not an https link",
         "com.kestrune.gravelmoorrally"},
        {R"({"store": {"colour": "red"}})", "store.colour: not a known key",
         "com.kestrune.gravelmoorrally"},
    };
    for (const Case& c : cases) {
        // New for each case, so the id accepted in the first cannot carry over into those that
        // expect the shipped one.
        game::StoreListing listing;
        const auto problems = content::parse_store_listing(c.json, listing);
        // No expected message needs its own branch: every string starts with an empty one, so the
        // prefix check would prove nothing.
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(problems.empty()) << c.json;
        } else {
            // Exactly one problem is wanted, so a single bad value must not be reported twice;
            // this also guards the index below.
            ASSERT_EQ(problems.size(), 1u) << c.json;
            EXPECT_TRUE(problems[0].starts_with(c.problem)) << problems[0];
        }
        EXPECT_EQ(listing.application_id, c.application_id) << c.json;
    }
    // The shipped file itself is clean.
    game::StoreListing shipped;
    // Unknown keys count as problems, as "colour" does above, so a misspelt key in the store
    // section of the shipped file fails here as well.
    EXPECT_TRUE(content::parse_store_listing(
                    content::embedded_data("game_config.json").value_or(""), shipped)
                    .empty());
}

}  // namespace
