// What the renderer leaves out of a pass and how finely it cuts round
// meshes, without a window.
#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <cmath>
#include <numbers>

#include "engine/render/gl_convention.h"
#include "engine/render/mesh_data.h"
#include "engine/render/view_frustum.h"

namespace {

// A camera at the origin looking along +z, 60 degrees high, 16:9, 0.5 to 100 m.
engine::ViewFrustum ahead() {
    return engine::ViewFrustum(
        engine::gl_convention::perspective(60.0f, 16.0f / 9.0f, 0.5f, 100.0f) *
        engine::gl_convention::view_matrix(glm::mat4(1.0f)));
}

TEST(ViewFrustum, KeepsWhatTheViewCanSeeAndDropsWhatLiesWhollyOutside) {
    const engine::ViewFrustum f = ahead();
    struct Case {
        glm::vec3 centre;
        float radius;
        bool seen;
        const char* what;
    };
    // Half the view is 30 degrees high, about 45.8 wide: at 20 m the edges
    // are 11.5 m up and 20.5 m across.
    const Case cases[] = {
        {{0, 0, 20}, 1.0f, true, "straight ahead"},
        {{0, 0, -5}, 1.0f, false, "behind"},
        {{0, 0, -1}, 1.8f, true, "behind but reaching past the near plane"},
        {{0, 0, 130}, 10.0f, false, "beyond the far plane"},
        {{0, 0, 105}, 10.0f, true, "straddling the far plane"},
        {{35, 0, 20}, 1.0f, false, "far right"},
        {{-35, 0, 20}, 1.0f, false, "far left"},
        {{21.5f, 0, 20}, 2.0f, true, "straddling the right edge"},
        {{0, 14, 20}, 1.0f, false, "above"},
        {{0, -12, 20}, 1.5f, true, "straddling the bottom edge"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.intersects_sphere(c.centre, c.radius), c.seen) << c.what;
    }
}

TEST(ViewFrustum, AnOrthographicBoxHasSharpSides) {
    // 10 m high, 10 m wide, 1 to 50 m deep, looking along +z from the origin.
    const engine::ViewFrustum f(engine::gl_convention::orthographic(5.0f, 1.0f, 1.0f, 50.0f) *
                                engine::gl_convention::view_matrix(glm::mat4(1.0f)));
    EXPECT_TRUE(f.intersects_sphere({4.5f, 4.5f, 25.0f}, 0.1f));
    EXPECT_FALSE(f.intersects_sphere({5.5f, 0.0f, 25.0f}, 0.4f));
    EXPECT_TRUE(f.intersects_sphere({5.5f, 0.0f, 25.0f}, 0.6f));
    EXPECT_FALSE(f.intersects_sphere({0.0f, 0.0f, 0.5f}, 0.4f)) << "in front of the near plane";
}

TEST(DetailLevels, RoundShapesGetCoarserAsTheyShrinkOnScreen) {
    // Each cut holds its outline within a pixel: r (1 - cos(pi / n)) <= 1.
    EXPECT_EQ(engine::detail_for_radius(200.0f), 0);
    EXPECT_EQ(engine::detail_for_radius(52.5f), 0);
    EXPECT_EQ(engine::detail_for_radius(51.5f), 1);
    EXPECT_EQ(engine::detail_for_radius(13.2f), 1);
    EXPECT_EQ(engine::detail_for_radius(13.0f), 2);
    EXPECT_EQ(engine::detail_for_radius(3.5f), 2);
    EXPECT_EQ(engine::detail_for_radius(3.3f), 3);
    EXPECT_EQ(engine::detail_for_radius(0.0f), 3);
    for (float r = 0.0f; r < 120.0f; r += 0.05f) {
        const int segments = 32 >> engine::detail_for_radius(r);
        EXPECT_LE(r * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(segments))),
                  1.0f)
            << "radius " << r << " px in " << segments << " segments";
    }
    for (engine::MeshShape shape :
         {engine::MeshShape::cylinder, engine::MeshShape::sphere, engine::MeshShape::capsule}) {
        std::size_t finer = 0;
        for (int level = 0; level < engine::k_detail_levels; ++level) {
            const std::size_t n = engine::build_primitive(shape, level).indices.size();
            if (level > 0) {
                EXPECT_LT(n * 3, finer * 2) << "each level far cheaper than the one before";
            }
            finer = n;
        }
    }
    EXPECT_EQ(engine::build_primitive(engine::MeshShape::box, 2).indices.size(),
              engine::build_primitive(engine::MeshShape::box, 0).indices.size())
        << "a box has one level";
}

}  // namespace
