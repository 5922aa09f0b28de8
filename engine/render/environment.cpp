/*
 * Keeps the registry of the owning object's world in step with whether this component is enabled.
 */
#include "engine/render/environment.h"

#include "engine/core/game_object.h"
#include "engine/render/render_registry.h"

namespace engine {

void Environment::on_enable() {
    RenderRegistry::of(game_object().world()).add(*this);
}

void Environment::on_disable() {
    RenderRegistry::of(game_object().world()).remove(*this);
}

}  // namespace engine
