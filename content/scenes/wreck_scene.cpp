// "Game_Play": the wreck screen, loaded at once when the vehicle runs into a
// crash object. Nothing is recorded or paid. RETRY plays the level last
// started again ("LastGameplay", which every level start writes, so it is
// the level that wrecked, or the last one played when the screen is loaded
// by hand), the way the retry key does; MAIN MENU goes back to the menus.
// RETRY shows only when there is such a level, and MAIN MENU then takes the
// middle of the card.
#include <string>

#include "content/content_parts.h"
#include "content/scenes/play_widgets.h"
#include "content/scenes/run_extras.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/ui/button.h"
#include "game/core/scene_names.h"
#include "game/core/transitions.h"
#include "game/play/quick_retry.h"

namespace content {

namespace {

constexpr engine::Color k_backdrop{0.16f, 0.05f, 0.04f, 1.0f};
constexpr engine::Color k_card{0.08f, 0.03f, 0.03f, 0.92f};
constexpr engine::Color k_title{0.98f, 0.42f, 0.22f, 1.0f};
constexpr engine::Color k_button{0.45f, 0.14f, 0.10f, 1.0f};

void build_wreck(engine::World& world) {
    engine::GameObject& canvas = world.create("Canvas");
    widgets::panel(world, &canvas, "Backdrop", widgets::k_full_screen, k_backdrop);
    widgets::panel(world, &canvas, "Card", {460.0f, 200.0f, 1000.0f, 680.0f}, k_card);
    widgets::label(world, &canvas, "Headline", {460.0f, 250.0f, 1000.0f, 160.0f}, "WRECKED!",
                   130.0f, k_title);
    widgets::label(world, &canvas, "Line", {510.0f, 440.0f, 900.0f, 120.0f},
                   "Your vehicle hit a hazard and is out of the run.", 44.0f);
    const bool can_retry = !game::QuickRetry::last_level_scene().empty();
    engine::Button& retry = widgets::button(
        world, &canvas, "RetryButton", {500.0f, 640.0f, 440.0f, 140.0f}, "RETRY", k_button, 52.0f);
    const engine::Rect menu_rect = can_retry ? engine::Rect{980.0f, 640.0f, 440.0f, 140.0f}
                                             : engine::Rect{740.0f, 640.0f, 440.0f, 140.0f};
    engine::Button& menu =
        widgets::button(world, &canvas, "MenuButton", menu_rect, "MAIN MENU", k_button, 52.0f);
    retry.game_object().set_active(can_retry);
    // Created last, so it covers the screen once shown.
    engine::GameObject& loading = widgets::loading_panel(world, nullptr, k_backdrop);
    const engine::Ref<engine::GameObject> loading_ref(loading);
    menu.on_click.add_listener([loading_ref] {
        if (engine::GameObject* p = loading_ref.get()) {
            p->set_active(true);
        }
        game::transitions::direct_async_load(std::string(game::scenes::Mainmenu));
    });
    // The button and the retry key take one way back into the level.
    game::QuickRetry& quick = run_extras::add_to_wreck(world, loading);
    retry.on_click.add_listener(&quick, &game::QuickRetry::RetryLastLevel);
}
}  // namespace

void add_wreck_scene(engine::SceneCatalogue& scenes) {
    scenes.add(std::string(game::scenes::Game_Play), build_wreck);
}

}  // namespace content
