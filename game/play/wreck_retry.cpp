#include "game/play/wreck_retry.h"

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

const std::string& scene() {
    return noted();
}

}  // namespace game::wreck_retry
