// "NightMod" and "SnowMod": each mode's level selection. Twenty level
// buttons over two pages of ten, each button's first child its lock mark;
// page arrows, back, the unlock button, the lock dialog and the loading
// panel, over the mode's own sky (stars and a moon, or falling snow).
//
//   Sky, Main Camera
//   Canvas
//     Backdrop, Title
//     Page1 (lvlBg)  Level 1 … 10, each > Lock, Best, Medal
//     Page2 (lvlBg1) Level 11 … 20, each > Lock, Best, Medal
//     PreviousPage, NextPage, BackButton, UnlockButton
//     LockDialog, Loading
//   LevelSelection (Levelselection | LevelselectionSnow)
#include <string>
#include <vector>

#include "content/content_parts.h"
#include "content/scenes/menu_widgets.h"
#include "content/scenes/run_extras.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/core/scene_names.h"
#include "game/menus/levelselection.h"
#include "game/menus/levelselection_snow.h"

namespace {

namespace w = content::menu_ui;
namespace palette = content::menu_ui::palette;

// The page array in build_level_selection has two slots, so k_levels must not exceed twice
// k_per_page: level 21 would give page index 2, past its end.
constexpr int k_levels = 20;
constexpr int k_per_page = 10;
constexpr int k_columns = 5;
// Five buttons and four gaps take 5 * 250 + 4 * 50 = 1450 of the 1920 width, leaving 235 on each
// side. The page arrows stand in those margins, so wider buttons or gaps soon run into them.
constexpr float k_button_w = 250.0f;
constexpr float k_button_h = 210.0f;
constexpr float k_gap = 50.0f;
constexpr float k_grid_top = 270.0f;

// Holds what differs in appearance between the two modes; the layout and the button wiring are
// common to both. The night flag picks the whole sky setup in build_sky, not just a colour.
struct Look {
    const char* title;
    engine::Color backdrop;
    engine::Color level_button;
    engine::Color lock_color;
    engine::Color page_label;
    bool night;
};

constexpr Look k_night{"NIGHT MODE",
                       {0.01f, 0.015f, 0.05f, 0.45f},
                       {0.10f, 0.14f, 0.32f, 0.96f},
                       {0.95f, 0.35f, 0.3f, 1.0f},
                       palette::muted,
                       true};
constexpr Look k_snow{"SNOW MODE",
                      {0.20f, 0.26f, 0.34f, 0.35f},
                      {0.30f, 0.42f, 0.56f, 0.96f},
                      {1.0f, 0.85f, 0.8f, 1.0f},
                      palette::ink,
                      false};

void build_sky(engine::World& world, const Look& look) {
    auto& env = world.create("Sky").add_component<engine::Environment>();
    auto& light = world.create("Light").add_component<engine::Light>();
    if (look.night) {
        env.sky_top = {0.005f, 0.008f, 0.03f, 1.0f};
        env.sky_horizon = {0.03f, 0.04f, 0.09f, 1.0f};
        env.ground_tint = {0.01f, 0.01f, 0.015f, 1.0f};
        env.ambient = {0.04f, 0.045f, 0.08f, 1.0f};
        env.moon = true;
        env.stars = true;
        light.game_object().transform().set_local_rotation(
            engine::math::euler(18.0f, 170.0f, 0.0f));
        light.intensity = 0.25f;
    } else {
        env.sky_top = {0.55f, 0.62f, 0.72f, 1.0f};
        env.sky_horizon = {0.86f, 0.89f, 0.93f, 1.0f};
        env.ground_tint = {0.82f, 0.84f, 0.88f, 1.0f};
        env.ambient = {0.6f, 0.62f, 0.7f, 1.0f};
        env.snowfall = true;
        light.game_object().transform().set_local_rotation(engine::math::euler(40.0f, 60.0f, 0.0f));
    }
    auto& camera = world.create("Main Camera");
    camera.set_tag("MainCamera");
    camera.transform().set_local_position({0.0f, 2.0f, 0.0f});
    // Looking a little up and away from the moon's side, so the sky fills
    // the picture behind the buttons.
    camera.transform().set_local_rotation(
        engine::math::euler(-12.0f, look.night ? -10.0f : 0.0f, 0.0f));
    camera.add_component<engine::Camera>().far_clip = 300.0f;
}

engine::Rect level_rect(int index_on_page) {
    const int row = index_on_page / k_columns;
    const int column = index_on_page % k_columns;
    const float width = k_columns * k_button_w + (k_columns - 1) * k_gap;
    const float x0 = (engine::k_canvas_width - width) * 0.5f;
    return {x0 + static_cast<float>(column) * (k_button_w + k_gap),
            k_grid_top + static_cast<float>(row) * (k_button_h + k_gap), k_button_w, k_button_h};
}

template <class Screen>
void build_level_selection(engine::World& world, const Look& look) {
    build_sky(world, look);

    auto& controller_object = world.create("LevelSelection");
    controller_object.add_component<engine::AudioSource>();
    Screen& screen = controller_object.add_component<Screen>();
    game::LevelSelectionScreen& shared = screen;
    screen.click = engine::synth_clip("ButtonClick");

    auto& canvas = world.create("Canvas");
    w::panel(world, &canvas, "Backdrop", w::k_full, look.backdrop);
    // In a window that is not 16:9 the headings hold on to the top edge,
    // the page arrows to the sides and BACK and the unlock button to the
    // bottom corners; the grid stays in the middle.
    w::label(world, &canvas, "Heading", {0.0f, 60.0f, engine::k_canvas_width, 110.0f}, look.title,
             90.0f, palette::accent)
        .anchor = engine::UiAnchor::top();
    w::label(world, &canvas, "Subtitle", {0.0f, 165.0f, engine::k_canvas_width, 60.0f},
             "Choose a level", 44.0f)
        .anchor = engine::UiAnchor::top();

    engine::GameObject* pages[2] = {
        &world.create("Page1", &canvas),
        &world.create("Page2", &canvas),
    };
    std::vector<engine::Button*> buttons;
    for (int level = 1; level <= k_levels; ++level) {
        const int page = (level - 1) / k_per_page;
        const engine::Rect r = level_rect((level - 1) % k_per_page);
        auto& button = w::button(world, pages[page], "Level " + std::to_string(level), r,
                                 std::to_string(level), 100.0f, look.level_button);
        // The lock mark is a text, not a panel, so a press on a locked
        // level still reaches its button and shows the lock dialog.
        w::label(world, &button.game_object(), "Lock",
                 {r.x, r.y + r.height - 62.0f, r.width, 50.0f}, "LOCKED", 36.0f, look.lock_color);
        const std::string number = std::to_string(level);
        button.on_click.add_listener([&shared, number] { shared.LoadLevel(number); });
        screen.levelButton.emplace_back(button);
        buttons.push_back(&button);
    }
    content::run_extras::add_to_level_grid(
        world, controller_object, buttons,
        look.night ? content::CourseSet::night : content::CourseSet::snow, palette::ink,
        palette::accent);
    w::label(world, pages[0], "PageLabel", {0.0f, 805.0f, engine::k_canvas_width, 50.0f},
             "Levels 1 - 10", 34.0f, look.page_label);
    w::label(world, pages[1], "PageLabel", {0.0f, 805.0f, engine::k_canvas_width, 50.0f},
             "Levels 11 - 20", 34.0f, look.page_label);
    pages[1]->set_active(false);

    auto& previous =
        w::button(world, &canvas, "PreviousPage", {40.0f, 390.0f, 130.0f, 220.0f}, "<", 110.0f);
    previous.anchor = engine::UiAnchor::left();
    previous.on_click.add_listener(&shared, &game::LevelSelectionScreen::leftbtn);
    auto& next =
        w::button(world, &canvas, "NextPage", {1750.0f, 390.0f, 130.0f, 220.0f}, ">", 110.0f);
    next.anchor = engine::UiAnchor::right();
    next.on_click.add_listener(&shared, &game::LevelSelectionScreen::rightbtn);
    auto& back =
        w::button(world, &canvas, "BackButton", {60.0f, 940.0f, 320.0f, 110.0f}, "BACK", 50.0f);
    back.role = engine::ButtonRole::back;
    back.anchor = engine::UiAnchor::bottom_left();
    back.on_click.add_listener(&shared, &game::LevelSelectionScreen::BackButton);
    auto& unlock = w::button(world, &canvas, "UnlockButton", {1420.0f, 940.0f, 440.0f, 110.0f},
                             "Unlock next level", 42.0f, palette::primary);
    unlock.anchor = engine::UiAnchor::bottom_right();
    unlock.on_click.add_listener(&shared, &game::LevelSelectionScreen::showAd);

    auto& lock_dialog = w::dialog(world, &canvas, "LockDialog", "Level locked",
                                  "Finish the level before it to drive this one.");
    w::button(world, &lock_dialog, "OkButton", w::dialog_button_rect(0, 1), "OK", 44.0f,
              palette::primary)
        .on_click.add_listener(&shared, &game::LevelSelectionScreen::OkButtonClick);
    lock_dialog.set_active(false);
    auto& loading = w::loading_panel(world, &canvas, "Loading");
    loading.set_active(false);

    screen.loading = loading;
    screen.lockDialog = lock_dialog;
    screen.lvlBg = *pages[0];
    screen.lvlBg1 = *pages[1];
}

}  // namespace

namespace content {

void add_level_selection_scenes(engine::SceneCatalogue& scenes) {
    scenes.add(std::string(game::scenes::NightMod),
               [](engine::World& w) { build_level_selection<game::Levelselection>(w, k_night); });
    scenes.add(std::string(game::scenes::SnowMod), [](engine::World& w) {
        build_level_selection<game::LevelselectionSnow>(w, k_snow);
    });
}

}  // namespace content
