// Every named scene of the catalogue, each a labelled screen naming itself
// until its own screen is built; that screen's file then registers the
// scene under the same name and its row leaves this table.
#include <string>
#include <string_view>

#include "content/scenes/labelled_screen.h"
#include "engine/core/world.h"
#include "engine/scene/scene_catalogue.h"
#include "game/core/scene_names.h"

namespace {

namespace scenes = game::scenes;

struct Placeholder {
    std::string_view name;
    engine::Color background;
};

constexpr Placeholder k_placeholders[] = {
    {scenes::GamePlayNight, {0.03f, 0.04f, 0.08f, 1.0f}},
    {scenes::GamePlaySnow, {0.70f, 0.75f, 0.80f, 1.0f}},
    {scenes::GameOver, {0.18f, 0.08f, 0.06f, 1.0f}},
    {scenes::GameOverSnow, {0.20f, 0.24f, 0.32f, 1.0f}},
    {scenes::Game_Play, {0.12f, 0.14f, 0.10f, 1.0f}},
};

bool register_placeholders() {
    for (const Placeholder& p : k_placeholders) {
        engine::SceneCatalogue::global().add(std::string(p.name), [p](engine::World& w) {
            content::build_labelled_screen(w, p.name, p.background);
        });
    }
    return true;
}

[[maybe_unused]] const bool registered = register_placeholders();

}  // namespace
