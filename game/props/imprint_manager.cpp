#include "game/props/imprint_manager.h"

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"

namespace game {

namespace {
constexpr const char* k_ground_shader = "Custom/ImprintableGround";
}  // namespace

void describe([[maybe_unused]] engine::reflect::ClassBuilder<ImprintManager>& r) {
    r.field("RenderSize_X", &ImprintManager::RenderSize_X);
    r.field("RenderSize_Y", &ImprintManager::RenderSize_Y);
    r.field("Refill", &ImprintManager::Refill);
    r.field("RefillSpeed", &ImprintManager::RefillSpeed);
    r.field("Elastic", &ImprintManager::Elastic);
    r.field("OrthographicCamera", &ImprintManager::OrthographicCamera);
    r.field("GroundRenderer", &ImprintManager::GroundRenderer);
    r.field("OptionalRenderer", &ImprintManager::OptionalRenderer);
    r.field("Refilled", &ImprintManager::Refilled);
}

void ImprintManager::start() {
    const std::string& name = game_object().name();
    engine::Camera* camera = OrthographicCamera.get();
    if (!camera) {
        // Without the camera there is nothing to render the imprints with,
        // so nothing to attach: the component stops here and stays off.
        engine::log_info(name + " need a Camera !");
        set_enabled(false);
        return;
    }

    RenderTextureCamera = std::make_shared<engine::RenderTexture>(
        RenderSize_X, RenderSize_Y, 16, engine::RenderTexture::Format::depth);
    RenderTextureCamera->filter = engine::RenderTexture::Filter::trilinear;
    RenderTextureCamera->create();
    camera->target = RenderTextureCamera;

    if (Refill) {
        OutputRenderTexture = std::make_shared<engine::RenderTexture>(
            RenderSize_X, RenderSize_Y, 0, engine::RenderTexture::Format::color);
        // The compute pass keeps the imprint in this texture as "Memory", so random write is
        // switched on before create makes it.
        OutputRenderTexture->enable_random_write = true;
        OutputRenderTexture->create();
        check_ground(OutputRenderTexture);
        if (engine::MeshRenderer* optional = OptionalRenderer.get()) {
            optional->material.set_texture("_MainTex", OutputRenderTexture);
        }
        if (!ComputeShader) {
            // Content error: the imprints then never fill back in.
            engine::log_error(name + ": Refill is on but there is no ComputeShader to refill with");
        }
        return;  // stays enabled: the refill runs every frame
    }

    camera->clear = Elastic ? engine::Camera::Clear::depth_only : engine::Camera::Clear::nothing;
    check_ground(RenderTextureCamera);
    if (engine::MeshRenderer* optional = OptionalRenderer.get()) {
        optional->material.set_texture("_MainTex", RenderTextureCamera);
    }
    // The camera keeps rendering into its texture on its own.
    set_enabled(false);
}

void ImprintManager::check_ground(const engine::RenderTexturePtr& imprint) {
    const std::string& name = game_object().name();
    engine::MeshRenderer* ground = GroundRenderer.get();
    if (!ground) {
        engine::log_info(name + " need a MeshRenderer !");
    } else if (ground->material.shader != k_ground_shader) {
        engine::log_info(name + " need to use the 'Custom/ImprintableGround' shader !");
    } else {
        // The renderer presses the ground by its height texture only where
        // the material says it takes imprints.
        ground->material.imprintable = true;
        ground->material.set_texture("_HeightTex", imprint);
    }
}

void ImprintManager::update() {
    if (!ComputeShader || !OutputRenderTexture) {
        return;  // content without a refill pass; the set-up has said what is missing
    }
    Refilled += RefillSpeed * engine::time().delta_time();
    // At 0.1 per second and 60 frames a second, Refilled grows by about 0.00167 a frame, so the
    // third frame reaches 0.005, takes one step and carries about 0.00009 over.
    if (Refilled >= MinColorInc) {
        Refilled -= MinColorInc;
        ComputeShader->set_float("Reduce", MinColorInc);
    } else {
        // Written even when no step is due: otherwise the shader would keep the last Reduce and
        // refill on every frame.
        ComputeShader->set_float("Reduce", 0.0f);
    }
    ComputeShader->set_texture(0, "New", RenderTextureCamera);
    ComputeShader->set_texture(0, "Memory", OutputRenderTexture);
    // Integer division: 256 by 8 gives 32 groups a side, but 260 also gives 32 and leaves 4 pixels
    // uncovered, so keep the sizes multiples of 8.
    ComputeShader->dispatch(0, RenderSize_X / k_group_size, RenderSize_Y / k_group_size, 1);
}

void ImprintManager::on_destroy() {
    // Null when start stopped for want of a camera.
    if (RenderTextureCamera) {
        RenderTextureCamera->release();
    }
}

}  // namespace game
