/*
 * Holds a single scene name in memory: remember replaces or empties it, and take hands it out
 * once.
 */
#include "game/play/wreck_retry.h"

#include <utility>

#include "game/core/scene_names.h"

namespace game::wreck_retry {

namespace {
std::string& noted() {
    static std::string scene;
    return scene;
}
}  // namespace

void remember(std::string_view scene) {
    noted() = scene == scenes::GamePlayNight || scene == scenes::GamePlaySnow ? std::string(scene)
                                                                              : std::string();
}

std::string take() {
    std::string scene = std::move(noted());
    // A moved-from string has no specified content, so the note is emptied explicitly.
    noted().clear();
    return scene;
}

}  // namespace game::wreck_retry
