// ImprintManager's set-up, ground checks, refill stepping, dispatch size
// and release, headless: the compute pass runs its CPU kernel here.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/compute_shader.h"
#include "engine/render/mesh_renderer.h"
#include "game/props/imprint_manager.h"
#include "game/props/props_fixture.h"

namespace {

// A compute shader whose CPU kernel only notes the dispatches it was asked for.
struct Dispatch {
    // The group counts of one dispatch, with the value "Reduce" had at that moment.
    int x, y, z;
    float reduce;
};
// The kernel below captures nothing, so it reaches the list through this function. The list
// outlives each test, which is why make() empties it.
std::vector<Dispatch>& dispatches() {
    static std::vector<Dispatch> d;
    return d;
}
// A compute shader that records its dispatches instead of running.
void add_recorder() {
    // The kernel works in groups of 8 by 8 pixels and names two textures, "New" and "Memory". The
    // fixture's constructor runs this for every test, before make() loads the shader by name.
    engine::register_compute_shader(engine::ComputeShaderDef{
        "TestImprintRecorder",
        {engine::ComputeKernel{"CSMain",
                               8,
                               8,
                               nullptr,
                               {"New", "Memory"},
                               [](engine::ComputeShader& s, int, int x, int y, int z) {
                                   // Reduce is read during the dispatch because the manager
                                   // changes it from frame to frame.
                                   dispatches().push_back({x, y, z, s.get_float("Reduce")});
                               }}}});
}

class ImprintTest : public test::PropsFixture {
  protected:
    ImprintTest() { add_recorder(); }
    // Tests fill this with designated initialisers, which must follow the order of declaration.
    // Moving a field can stop those calls from compiling.
    struct Options {
        bool camera = true;
        bool ground = true;
        std::string shader = "Custom/ImprintableGround";
        bool optional = false;
        bool refill = false;
        bool elastic = false;
        int width = 64;
        int height = 32;
        float refill_speed = 0.1f;
    };
    // Builds one patch with only the parts asked for. The member pointers of parts not asked for
    // are left as they were, so after an earlier make() they may point at objects that are gone.
    game::ImprintManager& make(const Options& o) {
        // The scope stays open until make() returns, so the settings and references below are all
        // filled in while it lasts. Tests look at the result of the set-up only after a frame.
        engine::World::ConstructionScope scope(world());
        auto& patch = world().create("Snowfield");
        imprint = &patch.add_component<game::ImprintManager>();
        imprint->RenderSize_X = o.width;
        imprint->RenderSize_Y = o.height;
        imprint->Refill = o.refill;
        imprint->Elastic = o.elastic;
        imprint->RefillSpeed = o.refill_speed;
        if (o.camera) {
            camera = &world().create("Eye", &patch).add_component<engine::Camera>();
            // A clear mode that the set-up does not choose itself: a test can tell whether the
            // manager replaced it or left it alone.
            camera->clear = engine::Camera::Clear::sky;
            imprint->OrthographicCamera = *camera;
        }
        if (o.ground) {
            ground = &world().create("Ground", &patch).add_component<engine::MeshRenderer>();
            ground->material.shader = o.shader;
            imprint->GroundRenderer = *ground;
        }
        if (o.optional) {
            optional = &world().create("Mirror", &patch).add_component<engine::MeshRenderer>();
            imprint->OptionalRenderer = *optional;
        }
        if (o.refill) {
            imprint->ComputeShader = engine::ComputeShader::load("TestImprintRecorder");
        }
        // Emptied last, so the counts start from zero for each make(), also when a test calls it
        // in a loop.
        dispatches().clear();
        return *imprint;
    }
    game::ImprintManager* imprint = nullptr;
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* ground = nullptr;
    engine::MeshRenderer* optional = nullptr;
};

// One texture does all the work here: the camera draws into it, and the ground and the optional
// renderer read the same one. No output texture is made.
TEST_F(ImprintTest, WithoutRefillTheCameraTextureIsTheImprintAndTheComponentSwitchesOff) {
    for (bool elastic : {true, false}) {
        SCOPED_TRACE(elastic ? "elastic" : "lasting");
        make({.optional = true, .elastic = elastic, .width = 100, .height = 40});
        frame();
        const engine::RenderTexturePtr& t = imprint->RenderTextureCamera;
        ASSERT_TRUE(t && t->is_created());
        EXPECT_EQ(t->width, 100);
        EXPECT_EQ(t->height, 40);
        EXPECT_EQ(t->format, engine::RenderTexture::Format::depth);
        EXPECT_EQ(t->depth_bits, 16);
        EXPECT_EQ(t->filter, engine::RenderTexture::Filter::trilinear);
        EXPECT_EQ(camera->target, t);
        // Elastic: only the depth is cleared each frame, so only this
        // frame's press shows; lasting: nothing is cleared, presses add up.
        EXPECT_EQ(camera->clear,
                  elastic ? engine::Camera::Clear::depth_only : engine::Camera::Clear::nothing);
        EXPECT_EQ(ground->material.texture("_HeightTex"), t);
        EXPECT_EQ(optional->material.main_texture(), t);
        EXPECT_FALSE(imprint->OutputRenderTexture);
        EXPECT_FALSE(imprint->enabled());
        // Removes this round's patch so that the next round has only its own. The fixture's
        // pointers are stale until make() sets them again.
        world().unload_scene_objects();
    }
}

// Two textures are in play: the camera draws into its own, which the kernel gets as "New", and the
// output is bound as "Memory". The ground and the optional renderer read the output, not the
// camera's texture.
TEST_F(ImprintTest, WithRefillTheOutputTextureIsTheImprintAndEachFrameDispatchesTheKernel) {
    make({.optional = true, .refill = true, .width = 100, .height = 70});
    frame();
    const engine::RenderTexturePtr& out = imprint->OutputRenderTexture;
    ASSERT_TRUE(out && out->is_created());
    EXPECT_EQ(out->format, engine::RenderTexture::Format::color);
    EXPECT_EQ(out->depth_bits, 0);
    EXPECT_TRUE(out->enable_random_write);
    EXPECT_EQ(ground->material.texture("_HeightTex"), out);
    EXPECT_EQ(optional->material.main_texture(), out);
    EXPECT_EQ(camera->clear, engine::Camera::Clear::sky)
        << "refill leaves the camera's clear alone";
    EXPECT_TRUE(imprint->enabled());
    ASSERT_EQ(dispatches().size(), 1u);
    // 100 pixels across: 12 groups of 8 (96 pixels); 70 down: 8 groups.
    EXPECT_EQ(dispatches()[0].x, 12);
    // 70 / 8 is 8.75, cut to 8 whole groups, just as 100 / 8 = 12.5 gives 12.
    EXPECT_EQ(dispatches()[0].y, 8);
    EXPECT_EQ(dispatches()[0].z, 1);
    EXPECT_EQ(imprint->ComputeShader->texture(0, "New"), imprint->RenderTextureCamera.get());
    EXPECT_EQ(imprint->ComputeShader->texture(0, "Memory"), out.get());
}

// Each frame adds speed times frame time to Refilled. Once that holds a full MinColorInc, one step
// is paid with Reduce set to it and the amount is taken off. In the second case all ten frames
// pay, the first included, so the adding comes before the check.
TEST_F(ImprintTest, TheRefillPaysAtMostOneStepAFrameAndKeepsTheSurplus) {
    struct Case {
        float speed;     // per second
        int frames;      // at 1/60 s
        int steps;       // frames with Reduce = MinColorInc
        float refilled;  // left over at the end
    };
    constexpr float inc = game::ImprintManager::MinColorInc;
    const Case cases[] = {
        // 0.1 / 60 a frame: a step on every third frame.
        {0.1f, 9, 3, 9 * (0.1f / 60.0f) - 3 * inc},
        // 1.2 / 60 = 0.02 a frame, four steps' worth: one step a frame, the
        // rest builds up.
        {1.2f, 10, 10, 10 * 0.02f - 10 * inc},
    };
    // For 0.1 a second, nine frames add 0.015 and pay three steps. For 1.2 a second, ten frames
    // add 0.2 but pay only ten steps, and the rest stays in Refilled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        make({.refill = true, .refill_speed = c.speed});
        frames(c.frames);
        int steps = 0;
        for (const Dispatch& d : dispatches()) {
            // Exact comparison is right here: Reduce is either zero or the constant itself, not a
            // scaled amount.
            EXPECT_TRUE(d.reduce == 0.0f || d.reduce == inc) << d.reduce;
            steps += d.reduce == inc ? 1 : 0;
        }
        // A frame with no step due still dispatches, with Reduce at 0.
        EXPECT_EQ(dispatches().size(), static_cast<std::size_t>(c.frames));
        EXPECT_EQ(steps, c.steps);
        // The manager adds up frame by frame while the expected value is one product, so float
        // rounding can differ slightly.
        EXPECT_NEAR(imprint->Refilled, c.refilled, 1e-5f);
        world().unload_scene_objects();
    }
}

// A missing renderer and a wrong shader are each logged, with and without refill. Neither stops
// the set-up: only the ground goes without the texture.
TEST_F(ImprintTest, GroundChecksLogTheObjectsNameFirstAndTheSetUpGoesOn) {
    struct Case {
        bool ground;
        const char* shader;
        bool refill;
        const char* line;  // after the object's name; null: none
    };
    const Case cases[] = {
        {false, "", false, " need a MeshRenderer !"},
        {false, "", true, " need a MeshRenderer !"},
        {true, "Standard", false, " need to use the 'Custom/ImprintableGround' shader !"},
        {true, "Standard", true, " need to use the 'Custom/ImprintableGround' shader !"},
        {true, "Custom/ImprintableGround", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shader) + (c.refill ? " refill" : ""));
        // Cleared before make(), so the faultless case can demand that nothing at all was logged,
        // by construction or by the first frame.
        engine::log().clear_capture();
        make({.ground = c.ground, .shader = c.shader, .optional = true, .refill = c.refill});
        frame();
        if (c.line) {
            EXPECT_TRUE(logged(std::string("Snowfield") + c.line));
            // Null in the rounds that make no ground, where there is no material to look at.
            if (ground) {
                EXPECT_EQ(ground->material.texture("_HeightTex"), nullptr);
            }
        } else {
            EXPECT_TRUE(engine::log().captured().empty());
        }
        EXPECT_NE(optional->material.main_texture(), nullptr)
            << "the optional renderer still gets it";
        // The unload below destroys the ground, and make() sets this pointer only when a ground is
        // asked for. Without the reset, a later round without one would follow a dead pointer.
        ground = nullptr;
        world().unload_scene_objects();
    }
}

// The missing camera ends the set-up before any texture is made, so the ground gets none either.
// The component switches itself off, and although refill is on, the further frames dispatch
// nothing.
TEST_F(ImprintTest, WithoutACameraItSaysSoAndStaysOff) {
    make({.camera = false, .refill = true});
    frame();
    EXPECT_TRUE(logged("Snowfield need a Camera !"));
    EXPECT_FALSE(imprint->RenderTextureCamera);
    EXPECT_EQ(ground->material.texture("_HeightTex"), nullptr);
    EXPECT_FALSE(imprint->enabled());
    frames(3);
    EXPECT_TRUE(dispatches().empty());
}

TEST_F(ImprintTest, DestroyingTheObjectReleasesTheCameraTexture) {
    make({.refill = true});
    frame();
    // A copy of the pointer, not a reference as in the tests above, because the component holding
    // the original is about to be destroyed. The copy keeps the texture object alive, so the last
    // check shows that it was released, not merely let go.
    const engine::RenderTexturePtr t = imprint->RenderTextureCamera;
    ASSERT_TRUE(t->is_created());
    world().destroy(imprint->game_object());
    frame();
    EXPECT_FALSE(t->is_created());
}

}  // namespace
