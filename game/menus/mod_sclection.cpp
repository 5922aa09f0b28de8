#include "game/menus/mod_sclection.h"

#include "engine/app/services.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_manager.h"
#include "game/core/scene_names.h"
#include "game/menus/menu_steps.h"

namespace game {

using menus::set_shown;

void ModSclection::playClickSound() {
    menus::play_on_own_source(*this, click);
}

void ModSclection::NightMod() {
    playClickSound();
    set_shown(Loading, true);
    start_sequence(ActiveNightMod());
}

void ModSclection::SnowMod() {
    playClickSound();
    set_shown(Loading, true);
    start_sequence(ActiveSnowMod());
}

void ModSclection::BackButton() {
    playClickSound();
    set_shown(Loading, true);
    start_sequence(ActiveBack());
}

// The loads are not watched: the loading panel stays until the level
// selection's scene replaces this one.
engine::Sequence ModSclection::ActiveNightMod() {
    co_await engine::wait_seconds(k_delay);
    engine::scenes().load_scene_async(scenes::NightMod);
}

engine::Sequence ModSclection::ActiveSnowMod() {
    co_await engine::wait_seconds(k_delay);
    engine::scenes().load_scene_async(scenes::SnowMod);
}

engine::Sequence ModSclection::ActiveBack() {
    co_await engine::wait_seconds(k_delay);
    // One step: hiding this controller's own object (fourth) ends the
    // sequence only at its next wait, so the loading panel is hidden too.
    // Showing the garage's controller starts the garage again.
    set_shown(VehicelSelctionPanel, true);
    set_shown(VehicelSelctionScript, true);
    set_shown(ModSelectionPanel, false);
    set_shown(ModSelectionScript, false);
    set_shown(Loading, false);
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<ModSclection>& r) {
    r.field("VehicelSelctionPanel", &ModSclection::VehicelSelctionPanel);
    r.field("VehicelSelctionScript", &ModSclection::VehicelSelctionScript);
    r.field("ModSelectionPanel", &ModSclection::ModSelectionPanel);
    r.field("ModSelectionScript", &ModSclection::ModSelectionScript);
    r.field("Loading", &ModSclection::Loading);
    r.op("NightMod", &ModSclection::NightMod);
    r.op("SnowMod", &ModSclection::SnowMod);
    r.op("BackButton", &ModSclection::BackButton);
    r.op("playClickSound", &ModSclection::playClickSound);
}

}  // namespace game
