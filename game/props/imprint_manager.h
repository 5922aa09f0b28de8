#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/render/compute_shader.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"

namespace game {

// Deformable ground (snow, mud). An orthographic camera under the ground
// looking up renders what presses into it into a depth texture; the
// ground's "Custom/ImprintableGround" material reads that as a height map
// through "_HeightTex", so wheels leave tracks.
//
// Without `Refill` the camera's own texture is the imprint: cleared each
// frame (`Elastic`, an imprint lasts only while something presses) or never
// (imprints stay for the rest of the scene), and the component switches
// itself off after set-up. With `Refill` a compute pass each frame keeps
// the imprint in a second texture and fills it back in, one `MinColorInc`
// step at most per frame, at `RefillSpeed` per second.
class ImprintManager : public engine::Behaviour {
  public:
    static constexpr float MinColorInc = 0.00490625f;  // one refill step
    static constexpr int k_group_size = 8;  // pixels a side of the kernel's thread groups

    int RenderSize_X = 256;
    int RenderSize_Y = 256;
    bool Refill = false;
    float RefillSpeed = 0.1f;  // per second
    bool Elastic = false;
    engine::ComputeShaderPtr ComputeShader;  // kernel 0: "Reduce", "New", "Memory"
    engine::Ref<engine::Camera> OrthographicCamera;
    engine::Ref<engine::MeshRenderer> GroundRenderer;
    engine::Ref<engine::MeshRenderer> OptionalRenderer;

    void start() override;
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;
    void on_destroy() override;

    // Made at set-up; public so the inspector and tests can look at them.
    engine::RenderTexturePtr RenderTextureCamera;
    engine::RenderTexturePtr OutputRenderTexture;
    float Refilled = 0.0f;

  private:
    // Points the ground's "_HeightTex" at `imprint`, or says why it cannot.
    void check_ground(const engine::RenderTexturePtr& imprint);
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<ImprintManager>& r);

}  // namespace game
