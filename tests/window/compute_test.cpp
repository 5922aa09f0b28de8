// Compute kernels by name: the CPU kernel's arithmetic, the errors a bad
// dispatch reports, and the GPU kernel in the window agreeing with the CPU.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/render/compute_shader.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/render_texture.h"
#include "window_fixture.h"

namespace {

using engine::RenderTexture;

// The two textures a dispatch needs: fresh is bound as New and only read, memory is bound as
// Memory and is both read and overwritten with the result.
struct Pair {
    std::shared_ptr<RenderTexture> fresh;
    std::shared_ptr<RenderTexture> memory;
};

// New: a depth picture; Memory: the kept imprint, both size x size.
Pair make_pair(int size, float fresh_value, float memory_value) {
    Pair p{std::make_shared<RenderTexture>(size, size, 16, RenderTexture::Format::depth),
           std::make_shared<RenderTexture>(size, size, 0)};
    // Random write is switched on before create() because the kernel writes into this texture.
    p.memory->enable_random_write = true;
    EXPECT_TRUE(p.fresh->create());
    EXPECT_TRUE(p.memory->create());
    // The fills go straight into the CPU copies, which create() has to set up first. Marking both
    // textures afterwards tells the renderer that these copies have changed.
    std::fill(p.fresh->pixels().begin(), p.fresh->pixels().end(), fresh_value);
    std::fill(p.memory->pixels().begin(), p.memory->pixels().end(), memory_value);
    p.fresh->mark_cpu_changed();
    p.memory->mark_cpu_changed();
    return p;
}

TEST(ComputeKernels, RefillFadesTheImprintAndKeepsTheDeeperPress) {
    engine::set_compute_device(nullptr);  // no window: the CPU kernel runs
    struct Case {
        float fresh;   // depth this frame, 1 = nothing presses
        float memory;  // imprint kept so far
        float reduce;
        float expected;
    };
    // The expected value is the larger of 1 - fresh and memory - reduce, and at least 0. In order:
    // max(0, 0.6) = 0.6, max(0.7, 0.1) = 0.7, max(0, -0.05) = 0 and max(0.4, 0.5) = 0.5.
    const Case cases[] = {
        {1.0f, 0.8f, 0.2f, 0.6f},   // nothing presses: the old imprint fills in
        {0.3f, 0.2f, 0.1f, 0.7f},   // a fresh press deeper than the memory wins
        {1.0f, 0.05f, 0.1f, 0.0f},  // never below flat
        {0.6f, 0.5f, 0.0f, 0.5f},   // Reduce 0: the deeper of the two stays
    };
    auto shader = engine::ComputeShader::load("ImprintRefill");
    ASSERT_TRUE(shader);
    const int kernel = shader->find_kernel("CSMain");
    ASSERT_EQ(kernel, 0);
    for (const Case& c : cases) {
        // Each case needs its own pair, because the kernel overwrites the memory in place. One 8 x
        // 8 group covers the whole texture.
        Pair p = make_pair(8, c.fresh, c.memory);
        shader->set_float("Reduce", c.reduce);
        shader->set_texture(kernel, "New", p.fresh);
        shader->set_texture(kernel, "Memory", p.memory);
        ASSERT_TRUE(shader->dispatch(kernel, 1, 1, 1));
        // The tolerance is one step of an 8-bit channel.
        EXPECT_NEAR(p.memory->at(3, 5, 0), c.expected, 1.0f / 255.0f)
            << "fresh " << c.fresh << " memory " << c.memory << " reduce " << c.reduce;
    }
}

TEST(ComputeKernels, ADispatchCoversOnlyWholeThreadGroups) {
    engine::set_compute_device(nullptr);
    auto shader = engine::ComputeShader::load("ImprintRefill");
    ASSERT_TRUE(shader);
    // Fresh depth 0 gives 1 - 0 = 1, so every pixel the dispatch reaches changes from 0 to 1 and
    // the untouched ones stand out.
    Pair p = make_pair(20, 0.0f, 0.0f);  // a full press everywhere
    shader->set_texture(0, "New", p.fresh);
    shader->set_texture(0, "Memory", p.memory);
    // Integer division drops the remainder: 20 / 8 is 2 groups on each axis, which write pixels 0
    // to 15. Pixels 16 to 19 keep their 0, checked once along x and once along y.
    ASSERT_TRUE(shader->dispatch(0, 20 / 8, 20 / 8, 1));  // 16 x 16 pixels
    EXPECT_NEAR(p.memory->at(15, 15), 1.0f, 1e-6f);
    EXPECT_EQ(p.memory->at(16, 3), 0.0f) << "past the last whole group";
    EXPECT_EQ(p.memory->at(3, 19), 0.0f);
}

TEST(ComputeKernels, BadShadersKernelsAndBindingsFailWithALoggedReason) {
    engine::set_compute_device(nullptr);
    engine::log().clear_capture();
    EXPECT_EQ(engine::ComputeShader::load("NoSuchShader"), nullptr);
    ASSERT_FALSE(engine::log().captured().empty());
    EXPECT_EQ(engine::log().captured().back().level, engine::LogLevel::error);

    auto unbound = engine::ComputeShader::load("ImprintRefill");
    ASSERT_TRUE(unbound);
    EXPECT_EQ(unbound->find_kernel("Nope"), -1);
    // Emptied after the lookup of the unknown kernel, so that the count below covers the two
    // failed dispatches alone.
    engine::log().clear_capture();
    EXPECT_FALSE(unbound->dispatch(0, 1, 1, 1)) << "no textures bound";
    EXPECT_FALSE(unbound->dispatch(0, 1, 1, 1));
    EXPECT_EQ(engine::log().captured().size(), 1u) << "one report, not one a frame";

    auto shader = engine::ComputeShader::load("ImprintRefill");
    Pair p = make_pair(8, 1.0f, 0.0f);
    shader->set_texture(0, "New", p.fresh);
    shader->set_texture(0, "Memory", p.memory);
    EXPECT_FALSE(shader->dispatch(3, 1, 1, 1)) << "no kernel 3";
    // Each kind of bad dispatch gets a shader of its own, so an earlier failure cannot be the
    // cause of a later refusal.
    auto other = engine::ComputeShader::load("ImprintRefill");
    other->set_texture(0, "New", p.fresh);
    other->set_texture(0, "Memory", p.memory);
    EXPECT_FALSE(other->dispatch(0, -1, 1, 1));
    // Released last, because the shaders above share this pair and needed a texture that could be
    // written.
    p.memory->release();
    auto third = engine::ComputeShader::load("ImprintRefill");
    third->set_texture(0, "New", p.fresh);
    third->set_texture(0, "Memory", p.memory);
    EXPECT_FALSE(third->dispatch(0, 1, 1, 1)) << "a released texture cannot be written";
}

TEST(RenderTextures, RefuseSizesAndDepthsNoDeviceMakes) {
    // A zero width, a height far too large and an odd depth size: create() reports each by
    // returning false.
    EXPECT_FALSE(RenderTexture(0, 16, 0).create());
    EXPECT_FALSE(RenderTexture(16, 100000, 0).create());
    EXPECT_FALSE(RenderTexture(16, 16, 13).create());
    // Asked for with 0 depth bits; create() raises that to 16.
    RenderTexture depth(4, 4, 0, RenderTexture::Format::depth);
    ASSERT_TRUE(depth.create());
    EXPECT_EQ(depth.depth_bits, 16) << "a depth texture always has its depth buffer";
    EXPECT_EQ(depth.channels(), 1);
    EXPECT_EQ(depth.at(2, 2), 1.0f) << "cleared to the far plane";
}

class GpuCompute : public test::WindowFixture {};

TEST_F(GpuCompute, TheGpuKernelAgreesWithTheCpuKernel) {
    if (!game->renderer().has_gpu_compute()) {
        GTEST_SKIP() << "this context has no compute shaders";
    }
    // Runs the same kernel on either side with the same settings. Four groups of 8 cover the 32
    // pixels of each axis.
    auto run = [&](bool cpu, Pair& p) {
        game->renderer().set_prefer_cpu_kernels(cpu);
        auto shader = engine::ComputeShader::load("ImprintRefill");
        shader->set_float("Reduce", 0.125f);
        shader->set_texture(0, "New", p.fresh);
        shader->set_texture(0, "Memory", p.memory);
        ASSERT_TRUE(shader->dispatch(0, 4, 4, 1));
        // at() reads the CPU copy, so the result has to be fetched before the two sides can be
        // compared.
        game->renderer().download(*p.memory);
    };
    // The different strides let each side of the maximum win somewhere. At (0, 0) fresh is 0 and
    // the press gives 1. At (4, 11) fresh is 29/31, a press of about 0.06, while the memory of
    // 141/255 less 0.125 leaves about 0.43 and wins.
    auto pattern = [](Pair& p) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const std::size_t i =
                    static_cast<std::size_t>(y) * 32 + static_cast<std::size_t>(x);
                p.fresh->pixels()[i] = static_cast<float>((x * 7 + y * 3) % 32) / 31.0f;
                for (int c = 0; c < 4; ++c) {
                    p.memory->pixels()[i * 4 + static_cast<std::size_t>(c)] =
                        static_cast<float>((x * 5 + y * 11) % 256) / 255.0f;
                }
            }
        }
        p.fresh->mark_cpu_changed();
        p.memory->mark_cpu_changed();
    };
    Pair gpu = make_pair(32, 1.0f, 0.0f);
    Pair cpu = make_pair(32, 1.0f, 0.0f);
    pattern(gpu);
    pattern(cpu);
    run(false, gpu);
    run(true, cpu);
    int differ = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // One and a half 8-bit steps allow for a rounding difference of one step but not of
            // two.
            differ += std::abs(gpu.memory->at(x, y) - cpu.memory->at(x, y)) > 1.5f / 255.0f ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0);
    // Agreement alone would also hold if neither kernel had written anything; this shows that the
    // GPU's result really changed from the starting 0.
    EXPECT_GT(gpu.memory->at(0, 0), 0.9f) << "a full press at the corner";
}

}  // namespace
