/*
 * Keeps the component listed in the RenderRegistry of its object's world for as long as it is
 * enabled.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/render_registry.h"

namespace engine {

void MeshRenderer::on_enable() {
    RenderRegistry::of(game_object().world()).add(*this);
}

void MeshRenderer::on_disable() {
    RenderRegistry::of(game_object().world()).remove(*this);
}

}  // namespace engine
