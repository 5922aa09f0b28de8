// "Game Over" and "Game Over Snow": the results screen of each mode, built
// by one function from a look table with the mode's FinalGameOver twin.
//
//   ResultsManager     FinalGameOver / FinalGameOversnow and its click voice
//   Canvas
//     Backdrop, ModeTitle
//     NativeAdCanvus   the ad panel; its Rectangularad shows the rectangle
//                      ad at the bottom left while the panel is shown
//     Card             outcome panels LevelComplete (with Next) / Crash /
//                      TimeUp from one table, the time and reward rows,
//                      the run row (RunSummary), Restart, Menu in a row
//                      centred on the card with or without Next
//   QuickRetry         Backspace (or the controller's X) presses Restart
//     RateDialog       rate now / later
//     LevelSkippedDialog
//     Loading
#include <string>
#include <string_view>

#include "content/content_parts.h"
#include "content/scenes/play_widgets.h"
#include "content/scenes/run_extras.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toast_lane.h"
#include "game/ads/rectangularad.h"
#include "game/core/scene_names.h"
#include "game/play/final_game_over.h"
#include "game/play/final_game_oversnow.h"
#include "game/play/invoke_events.h"

namespace content {

namespace {

using engine::Color;
using engine::Rect;

// The game's own page in the app store.
constexpr const char* k_store_link =
    "https://play.google.com/store/apps/details?id=com.kestrune.gravelmoorrally";

struct ResultsLook {
    std::string_view scene;
    std::string_view mode_title;
    CourseSet set;
    Color backdrop;
    Color card;
    Color row;
    Color button;
    Color next_button;
    Color text;
    Color accent;
    Color fail;
    Color dim;
};

constexpr ResultsLook k_night_results{
    game::scenes::GameOver,
    "NIGHT RUN",
    CourseSet::night,
    {0.02f, 0.03f, 0.07f, 1.0f},
    {0.07f, 0.09f, 0.17f, 0.96f},
    {0.11f, 0.14f, 0.25f, 1.0f},
    {0.16f, 0.22f, 0.40f, 1.0f},
    {0.78f, 0.55f, 0.12f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
    {0.98f, 0.80f, 0.30f, 1.0f},
    {0.92f, 0.32f, 0.25f, 1.0f},
    {0.0f, 0.0f, 0.0f, 0.70f},
};

constexpr ResultsLook k_snow_results{
    game::scenes::GameOverSnow,
    "SNOW RUN",
    CourseSet::snow,
    {0.80f, 0.86f, 0.93f, 1.0f},
    {0.97f, 0.98f, 1.0f, 0.96f},
    {0.86f, 0.91f, 0.97f, 1.0f},
    {0.22f, 0.45f, 0.70f, 1.0f},
    {0.10f, 0.55f, 0.45f, 1.0f},
    {0.10f, 0.16f, 0.26f, 1.0f},
    {0.10f, 0.42f, 0.72f, 1.0f},
    {0.80f, 0.20f, 0.18f, 1.0f},
    {0.10f, 0.15f, 0.25f, 0.60f},
};

// The card starts under the top right banner's lane and ends where it did.
constexpr float k_card_top = engine::k_banner_lane_height + 20.0f;
constexpr Rect k_card{700.0f, k_card_top, 1160.0f, 990.0f - k_card_top};
constexpr Rect k_outcome_title{700.0f, k_card_top + 25.0f, 1160.0f, 130.0f};
constexpr Rect k_outcome_line{700.0f, k_card_top + 145.0f, 1160.0f, 60.0f};

// What one outcome panel of the card says; the screen shows the one the
// level ended with. Only a completion offers NEXT, on its own panel.
struct Outcome {
    const char* name;
    std::string_view title;
    std::string_view line;
    Color ResultsLook::*color;
    engine::Ref<engine::GameObject> game::ResultsScreen::*slot;
    bool offers_next;
};

constexpr Outcome k_outcomes[] = {
    {"LevelComplete", "LEVEL COMPLETE", "You crossed the finish line!", &ResultsLook::accent,
     &game::ResultsScreen::levelComplete, true},
    {"Crash", "LEVEL FAILED", "Your vehicle rolled over or left the course.", &ResultsLook::fail,
     &game::ResultsScreen::crash, false},
    {"TimeUp", "TIME UP", "The clock ran out before the finish.", &ResultsLook::fail,
     &game::ResultsScreen::timeUp, false},
};

// The card's buttons stand in one row centred on the card, whichever of
// them are offered: RESTART and MENU always, NEXT after a completion below
// the last level.
constexpr float k_button_y = 800.0f;
constexpr float k_button_width = 320.0f;
constexpr float k_button_height = 130.0f;
constexpr float k_button_gap = 40.0f;

Rect row_slot(int index, int buttons) {
    const float width = static_cast<float>(buttons) * k_button_width +
                        static_cast<float>(buttons - 1) * k_button_gap;
    const float start = k_card.x + (k_card.width - width) / 2.0f;
    return {start + static_cast<float>(index) * (k_button_width + k_button_gap), k_button_y,
            k_button_width, k_button_height};
}

// Moves a button and its caption, which has the button's rectangle.
void place(const engine::Ref<engine::Button>& ref, float x) {
    engine::Button* b = ref.get();
    if (!b) {
        return;
    }
    b->rect.x = x;
    if (engine::Text* caption = b->game_object().get_component_in_children<engine::Text>(true)) {
        caption->rect.x = x;
    }
}

// A row of the card: its caption on the left, the value text on the right.
engine::GameObject& result_row(engine::World& world, engine::GameObject& card, const char* name,
                               std::string_view caption, float y, const ResultsLook& look) {
    // The strip runs from x 780 to 1780, the caption from 820 to 1180 and the value from 1180 to
    // 1740, so caption and value meet without overlapping and both stay inside the strip.
    widgets::panel(world, &card, std::string(name) + "Row", {780.0f, y, 1000.0f, 110.0f}, look.row);
    widgets::label(world, &card, std::string(name) + "Caption", {820.0f, y, 360.0f, 110.0f},
                   caption, 48.0f, look.accent, engine::TextAlign::left);
    // The value starts empty and its object carries the bare name, while the strip and the caption
    // get suffixes: "TimeTxt" sits beside "TimeTxtRow" and "TimeTxtCaption".
    engine::Text& value = widgets::label(world, &card, name, {1180.0f, y, 560.0f, 110.0f}, "",
                                         60.0f, look.text, engine::TextAlign::left);
    return value.game_object();
}

// A dialog's card hides what lies under it.
Color opaque(Color c) {
    // The parameter is a copy, so the look keeps its own alpha of 0.96 for the main card.
    c.a = 1.0f;
    return c;
}

// Connects a button to an operation declared on the shared base class. The screen is converted to
// a ResultsScreen pointer first, so that the object and the member pointer handed to add_listener
// name the same class whichever twin is being built.
template <class Screen>
void bind(engine::Button& button, Screen& screen, void (game::ResultsScreen::*op)()) {
    button.on_click.add_listener(static_cast<game::ResultsScreen*>(&screen), op);
}

template <class Screen>
void build_results(engine::World& world, const ResultsLook& look) {
    engine::GameObject& manager = world.create("ResultsManager");
    // Fields first: the screen's set-up runs when the build finishes.
    auto& screen = manager.add_component<Screen>();
    auto& voice = manager.add_component<engine::AudioSource>();
    screen.click = engine::synth_clip("ButtonClick");
    voice.clip = screen.click;
    screen.storeLink = k_store_link;

    engine::GameObject& canvas = world.create("Canvas");
    widgets::panel(world, &canvas, "Backdrop", widgets::k_full_screen, look.backdrop);
    // The titles hold on to the top left corner, the card to the centre.
    widgets::label(world, &canvas, "ModeTitle", {60.0f, 110.0f, 560.0f, 120.0f}, look.mode_title,
                   72.0f, look.accent, engine::TextAlign::left)
        .anchor = engine::UiAnchor::top_left();
    widgets::label(world, &canvas, "Game", {60.0f, 220.0f, 560.0f, 60.0f}, "GRAVELMOOR RALLY",
                   36.0f, look.text, engine::TextAlign::left)
        .anchor = engine::UiAnchor::top_left();

    engine::GameObject& ad_panel = world.create("NativeAdCanvus", &canvas);
    // Over the rectangle ad, which holds on to the bottom left corner.
    widgets::label(world, &ad_panel, "Sponsored", {0.0f, 530.0f, 600.0f, 44.0f}, "SPONSORED", 28.0f,
                   look.text)
        .anchor = engine::UiAnchor::bottom_left();
    world.create("Rectangularad", &ad_panel).add_component<game::Rectangularad>();
    screen.NativeAdCanvus = ad_panel;

    engine::GameObject& card = widgets::panel(world, &canvas, "Card", k_card, look.card);
    engine::GameObject* complete = &card;
    for (const Outcome& o : k_outcomes) {
        engine::GameObject& panel = world.create(o.name, &card);
        widgets::label(world, &panel, "Title", k_outcome_title, o.title, 96.0f, look.*o.color);
        widgets::label(world, &panel, "Line", k_outcome_line, o.line, 40.0f, look.text);
        panel.set_active(false);
        static_cast<game::ResultsScreen&>(screen).*o.slot = panel;
        complete = o.offers_next ? &panel : complete;
    }
    screen.timeTxt = result_row(world, card, "TimeTxt", "TIME", 380.0f, look);
    screen.earningTxt = result_row(world, card, "EarningTxt", "REWARD", 520.0f, look);
    run_extras::add_to_results(world, card, screen, look.set,
                               {look.row, look.accent, look.text, look.accent});

    engine::Button& restart = widgets::button(world, &card, "RestartButton", row_slot(0, 2),
                                              "RESTART", look.button, 48.0f);
    bind(restart, screen, &game::ResultsScreen::Restart);
    engine::Button& menu =
        widgets::button(world, &card, "MenuButton", row_slot(1, 2), "MENU", look.button, 48.0f);
    bind(menu, screen, &game::ResultsScreen::mainMenu);
    // On the completion panel only: a failed or timed-out level offers
    // restart and the menu, never the next level, which is still locked.
    engine::Button& next = widgets::button(world, complete, "NextButton", row_slot(2, 3), "NEXT",
                                           look.next_button, 48.0f);
    next.is_default = true;  // the highlighted way on: the keys start here
    bind(next, screen, &game::ResultsScreen::Next);
    screen.NextButtonSkip = next.game_object();
    // While NEXT shows, the row makes room for it; without it the other two
    // close up in the middle instead of leaving its place empty.
    auto& row = next.game_object().add_component<game::InvokeEvents>();
    const engine::Ref<engine::Button> restart_ref(restart);
    const engine::Ref<engine::Button> menu_ref(menu);
    row.onEnable.add_listener([restart_ref, menu_ref] {
        place(restart_ref, row_slot(0, 3).x);
        place(menu_ref, row_slot(1, 3).x);
    });
    row.onDisable.add_listener([restart_ref, menu_ref] {
        place(restart_ref, row_slot(0, 2).x);
        place(menu_ref, row_slot(1, 2).x);
    });

    // The rate dialog.
    {
        engine::GameObject& dialog =
            widgets::panel(world, &canvas, "RateDialog", widgets::k_full_screen, look.dim);
        // Full-screen dialogs cover the ads' views too.
        dialog.get_component<engine::Image>()->above_ad_views = true;
        widgets::panel(world, &dialog, "Card", {510.0f, 250.0f, 900.0f, 560.0f}, opaque(look.card));
        widgets::label(world, &dialog, "Title", {510.0f, 290.0f, 900.0f, 110.0f},
                       "ENJOYING THE RIDE?", 72.0f, look.accent);
        widgets::label(world, &dialog, "Line", {560.0f, 420.0f, 800.0f, 120.0f},
                       "Rate Gravelmoor Rally in the store and tell us how it drives.", 40.0f,
                       look.text);
        bind(widgets::button(world, &dialog, "RateNow", {580.0f, 620.0f, 360.0f, 130.0f},
                             "RATE NOW", look.next_button, 46.0f),
             screen, &game::ResultsScreen::rateusnow);
        bind(widgets::button(world, &dialog, "Later", {980.0f, 620.0f, 360.0f, 130.0f}, "LATER",
                             look.button, 46.0f),
             screen, &game::ResultsScreen::rateuslater);
        dialog.set_active(false);
        screen.dialog = dialog;
    }

    // The skipped-level dialog; its OK only closes it.
    {
        engine::GameObject& dialog =
            widgets::panel(world, &canvas, "LevelSkippedDialog", widgets::k_full_screen, look.dim);
        // Full-screen dialogs cover the ads' views too.
        dialog.get_component<engine::Image>()->above_ad_views = true;
        widgets::panel(world, &dialog, "Card", {560.0f, 300.0f, 800.0f, 440.0f}, opaque(look.card));
        screen.skippedLevelText =
            widgets::label(world, &dialog, "SkippedLevelText", {580.0f, 360.0f, 760.0f, 140.0f}, "",
                           56.0f, look.text);
        engine::Button& ok = widgets::button(world, &dialog, "Ok", {810.0f, 560.0f, 300.0f, 120.0f},
                                             "OK", look.button, 48.0f);
        const engine::Ref<engine::GameObject> target(dialog);
        ok.on_click.add_listener([target] {
            if (engine::GameObject* d = target.get()) {
                d->set_active(false);
            }
        });
        dialog.set_active(false);
        screen.levelSkippedDialog = dialog;
    }

    screen.loading = widgets::loading_panel(world, &canvas, look.backdrop);
}

}  // namespace

void add_results_scenes(engine::SceneCatalogue& scenes) {
    scenes.add(std::string(k_night_results.scene),
               [](engine::World& w) { build_results<game::FinalGameOver>(w, k_night_results); });
    scenes.add(std::string(k_snow_results.scene),
               [](engine::World& w) { build_results<game::FinalGameOversnow>(w, k_snow_results); });
}

}  // namespace content
