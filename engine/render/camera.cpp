/*
 * Ties a camera's entry in its world's render registry to the enable and disable callbacks.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/render/render_registry.h"

namespace engine {

void Camera::on_enable() {
    RenderRegistry::of(game_object().world()).add(*this);
}

void Camera::on_disable() {
    RenderRegistry::of(game_object().world()).remove(*this);
}

}  // namespace engine
