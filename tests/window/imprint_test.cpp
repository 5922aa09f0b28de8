// Imprintable ground in the real renderer: what presses into the ground
// reaches the imprint camera's texture, the clear modes decide whether an
// imprint outlives the press, the refill pass fills it back in, and the
// ground shows it where it was pressed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/compute_shader.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/props/imprint_manager.h"
#include "window/window_fixture.h"

namespace {

constexpr float k_size = 8.0f;  // the patch is k_size x k_size metres, centred on the origin
constexpr float k_cell = 0.25f;
constexpr int k_pixels = 32;

class Imprint : public test::WindowFixture {
  protected:
    // The patch, its imprint camera (under it, looking up, near plane on the
    // surface, far plane 0.25 above), a box that presses at the middle and a
    // camera above that looks straight down at it all.
    void build(bool refill, bool elastic) {
        engine::World::ConstructionScope scope(world());
        auto grid = std::make_shared<engine::Heightfield>();
        grid->columns = grid->rows = static_cast<int>(k_size / k_cell) + 1;
        grid->cell_size = k_cell;
        grid->heights.assign(static_cast<std::size_t>(grid->columns * grid->rows), 0.0f);
        auto& patch = world().create("Patch");
        auto& surface = world().create("Snow", &patch);
        surface.transform().set_local_position({-k_size * 0.5f, 0.0f, -k_size * 0.5f});
        ground = &surface.add_component<engine::MeshRenderer>();
        ground->shape = engine::MeshShape::heightfield;
        ground->heightfield = grid;
        ground->material.shader = "Custom/ImprintableGround";
        ground->material.color = {0.9f, 0.9f, 0.9f, 1.0f};

        auto& eye = world().create("Imprint Camera", &patch);
        eye.transform().set_local_position({0.0f, -0.5f, 0.0f});
        eye.transform().set_local_euler_angles({-90.0f, 0.0f, 0.0f});
        auto& camera = eye.add_component<engine::Camera>();
        camera.projection = engine::Camera::Projection::orthographic;
        camera.orthographic_size = k_size * 0.5f;
        camera.near_clip = 0.5f;
        camera.far_clip = 0.75f;
        camera.clear = engine::Camera::Clear::depth_only;
        camera.depth = -10;

        imprint = &patch.add_component<game::ImprintManager>();
        imprint->RenderSize_X = imprint->RenderSize_Y = k_pixels;
        imprint->Refill = refill;
        imprint->Elastic = elastic;
        imprint->RefillSpeed = 0.6f;
        imprint->OrthographicCamera = camera;
        imprint->GroundRenderer = *ground;
        if (refill) {
            imprint->ComputeShader = engine::ComputeShader::load("ImprintRefill");
        }

        // Off-centre toward +x and +z, so a mirrored imprint would show.
        press = &world().create("Press");
        press->transform().set_local_position(k_press_at);
        press->transform().set_local_scale({1.0f, 1.0f, 1.0f});
        press->add_component<engine::MeshRenderer>().material.color = {0.2f, 0.2f, 0.2f, 1.0f};

        auto& top = world().create("Top Camera");
        top.transform().set_local_position({0.0f, 12.0f, 0.0f});
        top.transform().set_local_euler_angles(
            {90.0f, 0.0f, 0.0f});  // looking down, +z up the picture
        auto& view = top.add_component<engine::Camera>();
        view.projection = engine::Camera::Projection::orthographic;
        view.orthographic_size = k_size * 0.5f;
        view.clear = engine::Camera::Clear::solid_color;
        view.background = engine::colors::black;
        auto& sun = world().create("Sun");
        sun.transform().set_local_euler_angles({90.0f, 0.0f, 0.0f});
        sun.add_component<engine::Light>().intensity = 0.5f;  // no part of the picture saturates
    }

    // A texture's pixel under a world point (x, z) of the patch. The imprint
    // camera's picture has +x to the right and its top edge toward -z, so
    // its rows (counted from the bottom) run from +z to -z.
    static float under(engine::RenderTexture& t, float x, float z) {
        const int px = static_cast<int>((x / k_size + 0.5f) * k_pixels);
        const int py = static_cast<int>((0.5f - z / k_size) * k_pixels);
        return t.at(px, py);
    }
    float depth_at(float x, float z) {
        EXPECT_TRUE(game->renderer().download(*imprint->RenderTextureCamera));
        return under(*imprint->RenderTextureCamera, x, z);
    }
    float memory_at(float x, float z) {
        EXPECT_TRUE(game->renderer().download(*imprint->OutputRenderTexture));
        return under(*imprint->OutputRenderTexture, x, z);
    }
    void lift_press_away() { press->transform().set_local_position({0.0f, 6.0f, -20.0f}); }

    // The box's bottom sits 0.05 above the ground: inside the pressing band.
    const glm::vec3 k_press_at{1.5f, 0.55f, 2.0f};
    engine::MeshRenderer* ground = nullptr;
    game::ImprintManager* imprint = nullptr;
    engine::GameObject* press = nullptr;
};

TEST_F(Imprint, ElasticImprintsLastOnlyWhilePressedAndLastingOnesStay) {
    struct Case {
        bool elastic;
        bool stays;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.elastic ? "elastic" : "lasting");
        build(false, c.elastic);
        frames(2);
        EXPECT_LT(depth_at(k_press_at.x, k_press_at.z), 0.5f) << "pressed under the box";
        EXPECT_FLOAT_EQ(depth_at(-k_press_at.x, -k_press_at.z), 1.0f) << "untouched elsewhere";
        lift_press_away();
        frames(2);
        if (c.stays) {
            EXPECT_LT(depth_at(k_press_at.x, k_press_at.z), 0.5f);
        } else {
            EXPECT_FLOAT_EQ(depth_at(k_press_at.x, k_press_at.z), 1.0f);
        }
        world().unload_scene_objects();
    }
}

// In a window the targets live on the GPU: drawing, refilling and sampling
// them makes no CPU copy, only a read-back does; and making a lasting
// target again wipes what was pressed into it on the GPU as well.
TEST_F(Imprint, TargetsStayOnTheGpuUntilReadAndAreWipedWhenMadeAgain) {
    build(true, false);
    frames(3);
    EXPECT_FALSE(imprint->RenderTextureCamera->has_cpu_copy());
    EXPECT_FALSE(imprint->OutputRenderTexture->has_cpu_copy());
    EXPECT_LT(depth_at(k_press_at.x, k_press_at.z), 0.5f);
    EXPECT_TRUE(imprint->RenderTextureCamera->has_cpu_copy());

    lift_press_away();
    ASSERT_TRUE(imprint->RenderTextureCamera->create());
    EXPECT_FALSE(imprint->RenderTextureCamera->has_cpu_copy());
    frames(1);
    EXPECT_FLOAT_EQ(depth_at(k_press_at.x, k_press_at.z), 1.0f) << "the old press is gone";
}

TEST_F(Imprint, TheGroundShowsTheImprintWhereItWasPressed) {
    build(false, false);
    frames(2);
    lift_press_away();
    frames(2);
    const test::Picture p = picture();
    // The top camera looks down with +z up the picture and +x to the right.
    const float per_metre = static_cast<float>(k_height) / k_size;
    const auto pixel = [&](float x, float z) {
        return glm::ivec2(static_cast<int>(k_width * 0.5f + x * per_metre),
                          static_cast<int>(k_height * 0.5f - z * per_metre));
    };
    const glm::ivec2 pressed = pixel(k_press_at.x, k_press_at.z);
    const glm::ivec2 mirror = pixel(-k_press_at.x, k_press_at.z);
    const glm::ivec2 fresh = pixel(-k_press_at.x, -k_press_at.z);
    EXPECT_LT(p.luminance(pressed.x, pressed.y), 0.85f * p.luminance(fresh.x, fresh.y))
        << "the track reads darker than fresh snow";
    EXPECT_NEAR(p.luminance(mirror.x, mirror.y), p.luminance(fresh.x, fresh.y), 0.02f)
        << "and only where the press was, not mirrored";
}

TEST_F(Imprint, TheRefillPassFillsAnImprintBackInStepByStep) {
    build(true, false);
    frames(2);
    const float pressed = memory_at(k_press_at.x, k_press_at.z);
    EXPECT_NEAR(pressed, 0.8f, 0.02f) << "the memory took the press, 0.05 into the 0.25 band";
    EXPECT_FLOAT_EQ(memory_at(-k_press_at.x, -k_press_at.z), 0.0f);
    lift_press_away();
    frames(60);
    const float later = memory_at(k_press_at.x, k_press_at.z);
    // 0.6 per second pays a step nearly every frame; each step takes the
    // 8-bit memory down by one level.
    EXPECT_LT(later, pressed - 40.0f / 255.0f);
    EXPECT_GT(later, pressed - 62.0f / 255.0f);
}

}  // namespace
