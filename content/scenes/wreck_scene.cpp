// "Game_Play": the wreck screen, loaded at once when the vehicle runs into a
// crash object. Nothing is recorded or paid. RETRY loads the same level
// again at once (the level keys still hold it), MAIN MENU goes back to the
// menus; RETRY (its button, or the retry key) is there only when the screen
// knows which level wrecked.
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
#include "game/play/wreck_retry.h"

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
    const std::string retry_scene = game::wreck_retry::take();
    engine::Button& retry = widgets::button(
        world, &canvas, "RetryButton", {500.0f, 640.0f, 440.0f, 140.0f}, "RETRY", k_button, 52.0f);
    engine::Button& menu =
        widgets::button(world, &canvas, "MenuButton", {980.0f, 640.0f, 440.0f, 140.0f}, "MAIN MENU",
                        k_button, 52.0f);
    if (retry_scene.empty()) {
        retry.game_object().set_active(false);
        menu.rect.x = 740.0f;
        if (engine::Text* caption = menu.game_object().child(0).get_component<engine::Text>()) {
            caption->rect.x = 740.0f;
        }
    }
    // Created last, so it covers the screen once shown.
    engine::GameObject& loading = widgets::loading_panel(world, nullptr, k_backdrop);
    const engine::Ref<engine::GameObject> loading_ref(loading);
    const auto leave_for = [loading_ref](std::string scene) {
        return [loading_ref, scene = std::move(scene)] {
            if (engine::GameObject* p = loading_ref.get()) {
                p->set_active(true);
            }
            game::transitions::direct_async_load(scene);
        };
    };
    retry.on_click.add_listener(leave_for(retry_scene));
    menu.on_click.add_listener(leave_for(std::string(game::scenes::Mainmenu)));
    // The retry key, as in play and on the results, presses RETRY while it
    // shows; a wreck screen that has no wreck to retry (one loaded by hand)
    // still goes back to the level last started, when there is one.
    auto& quick = world.create("QuickRetry").add_component<game::QuickRetry>();
    quick.loading = loading;
    const engine::Ref<engine::GameObject> retry_ref(retry.game_object());
    const engine::Ref<game::QuickRetry> quick_ref(quick);
    quick.onRetry.add_listener([retry_ref, quick_ref] {
        engine::GameObject* o = retry_ref.get();
        engine::Button* b = o ? o->get_component<engine::Button>() : nullptr;
        if (b && b->click()) {
            return;
        }
        if (game::QuickRetry* q = quick_ref.get()) {
            q->RetryLastLevel();
        }
    });
}
}  // namespace

void add_wreck_scene(engine::SceneCatalogue& scenes) {
    scenes.add(std::string(game::scenes::Game_Play), build_wreck);
}

}  // namespace content
