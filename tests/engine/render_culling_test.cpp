// The renderer's GL-free culling parts: a pass's frustum from its
// view-projection matrix, the bounding sphere of a mesh, and the coarse cut
// of the round primitives that far objects are drawn with.
#include <cmath>

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/frustum.h"
#include "engine/render/gl_convention.h"
#include "engine/render/mesh_data.h"
#include "engine/terrain/heightfield.h"

namespace {

using engine::Frustum;

// A camera at the origin looking along +z (the game's forward), 60 degrees
// high, 16:9, clipping at 0.3 and 100.
Frustum forward_camera() {
    const glm::mat4 proj = engine::gl_convention::perspective(60.0f, 16.0f / 9.0f, 0.3f, 100.0f);
    return Frustum::from_view_proj(proj * engine::gl_convention::view_matrix(glm::mat4(1.0f)));
}

TEST(Frustum, KeepsWhatTheCameraSeesAndDropsWhatIsCertainlyOutside) {
    const Frustum f = forward_camera();
    struct Case {
        glm::vec3 centre;
        float radius;
        bool kept;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 10}, 0.5f, true, "straight ahead"},
        {{0, 0, -10}, 0.5f, false, "behind"},
        {{0, 0, -10}, 10.5f, true, "behind but big enough to reach the near plane"},
        {{0, 0, 150}, 1.0f, false, "past the far plane"},
        {{0, 0, 100.5f}, 1.0f, true, "straddling the far plane"},
        {{40, 0, 10}, 1.0f, false, "far to the right"},
        // 30 degrees up at z = 10 is y = 5.77; a sphere just above it
        // touches the top plane.
        {{0, 6.2f, 10}, 0.5f, true, "touching the top edge"},
        {{0, 8.0f, 10}, 0.5f, false, "above the top edge"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.intersects_sphere(c.centre, c.radius), c.kept) << c.what;
    }
    // The left edge at z = 10: half width = 10 * tan(30 deg) * 16 / 9.
    const float half_width = 10.0f * std::tan(glm::radians(30.0f)) * 16.0f / 9.0f;
    EXPECT_TRUE(f.intersects_sphere({-half_width - 0.4f, 0, 10}, 0.5f));
    EXPECT_FALSE(f.intersects_sphere({-half_width - 2.0f, 0, 10}, 0.5f));
}

TEST(Frustum, AnOrthographicBoxAndADegenerateMatrix) {
    // An orthographic view 10 high, 10 wide, from 0.5 to 50 along +z.
    const glm::mat4 proj = engine::gl_convention::orthographic(5.0f, 1.0f, 0.5f, 50.0f);
    const Frustum box =
        Frustum::from_view_proj(proj * engine::gl_convention::view_matrix(glm::mat4(1.0f)));
    EXPECT_TRUE(box.intersects_sphere({4.5f, -4.5f, 25.0f}, 0.1f));
    EXPECT_FALSE(box.intersects_sphere({6.0f, 0.0f, 25.0f}, 0.5f));
    EXPECT_FALSE(box.intersects_sphere({0.0f, 0.0f, 60.0f}, 0.5f));

    // A collapsed projection must keep everything rather than drop the scene.
    const Frustum collapsed = Frustum::from_view_proj(glm::mat4(0.0f));
    EXPECT_TRUE(collapsed.intersects_sphere({1e6f, 0, 0}, 0.0f));
    EXPECT_TRUE(Frustum().intersects_sphere({-1e6f, 5, 3}, 0.0f));
}

TEST(MeshBounds, EveryVertexOfEveryPrimitiveIsInsideItsSphere) {
    using engine::MeshShape;
    using engine::PrimitiveDetail;
    for (MeshShape shape : {MeshShape::box, MeshShape::cylinder, MeshShape::sphere,
                            MeshShape::plane, MeshShape::capsule}) {
        for (PrimitiveDetail detail :
             {PrimitiveDetail::full, PrimitiveDetail::coarse, PrimitiveDetail::distant}) {
            const engine::MeshData m = engine::build_primitive(shape, detail);
            const engine::MeshBounds b = engine::bounds_of(m);
            ASSERT_FALSE(m.vertices.empty());
            for (const engine::MeshVertex& v : m.vertices) {
                EXPECT_LE(glm::distance(v.position, b.centre), b.radius + 1e-5f);
            }
            // Centred unit primitives: the sphere is tight, not a guess.
            EXPECT_NEAR(glm::length(b.centre), 0.0f, 1e-5f);
            EXPECT_LE(b.radius, shape == MeshShape::capsule ? 1.0f + 1e-5f : 0.8661f);
        }
    }
    EXPECT_EQ(engine::bounds_of(engine::MeshData{}).radius, 0.0f);
}

TEST(PrimitiveDetail, TheReducedCutsAreTheSameShapeWithFarFewerTriangles) {
    using engine::MeshShape;
    using engine::PrimitiveDetail;
    for (MeshShape shape : {MeshShape::cylinder, MeshShape::sphere, MeshShape::capsule}) {
        const engine::MeshData full = engine::build_primitive(shape, PrimitiveDetail::full);
        const engine::MeshData coarse = engine::build_primitive(shape, PrimitiveDetail::coarse);
        const engine::MeshData distant = engine::build_primitive(shape, PrimitiveDetail::distant);
        EXPECT_LT(coarse.indices.size() * 2, full.indices.size());
        EXPECT_LT(distant.indices.size(), coarse.indices.size());
        // Same extent: the outline does not jump when a shape changes cut.
        EXPECT_NEAR(engine::bounds_of(coarse).radius, engine::bounds_of(full).radius, 1e-4f);
        // Still outward facing, as every mesh must be.
        for (std::size_t t = 0; t + 2 < coarse.indices.size(); t += 3) {
            const auto& a = coarse.vertices[coarse.indices[t]];
            const auto& b = coarse.vertices[coarse.indices[t + 1]];
            const auto& c = coarse.vertices[coarse.indices[t + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            EXPECT_GE(glm::dot(face, a.normal + b.normal + c.normal), 0.0f);
        }
    }
    // Boxes and planes have one cut.
    EXPECT_EQ(engine::build_primitive(MeshShape::box, PrimitiveDetail::coarse).indices.size(),
              engine::build_primitive(MeshShape::box).indices.size());
}

}  // namespace

namespace {

TEST(PrimitiveDetail, ACoarseGroundGridCoversTheSameGroundWithItsLastSamples) {
    engine::Heightfield f;
    f.columns = 10;
    f.rows = 7;
    f.cell_size = 0.5f;
    f.heights.assign(70, 0.0f);
    const engine::MeshData full = engine::build_heightfield(f);
    const engine::MeshData coarse = engine::build_heightfield(f, 4);
    // Samples 0, 4, 8, 9 across and 0, 4, 6 along.
    EXPECT_EQ(coarse.vertices.size(), 4u * 3u);
    EXPECT_EQ(coarse.indices.size(), 3u * 2u * 6u);
    EXPECT_EQ(full.vertices.size(), 70u);
    const engine::MeshBounds a = engine::bounds_of(full);
    const engine::MeshBounds b = engine::bounds_of(coarse);
    EXPECT_NEAR(glm::distance(a.centre, b.centre), 0.0f, 1e-5f);
    EXPECT_NEAR(a.radius, b.radius, 1e-5f);
    // The far corner keeps its place and its texture coordinate, so a
    // height texture lies on the coarse grid as on the full one.
    const engine::MeshVertex& last = coarse.vertices.back();
    EXPECT_EQ(last.position, glm::vec3(4.5f, 0.0f, 3.0f));
    EXPECT_EQ(last.uv, glm::vec2(1.0f, 1.0f));
    // A stride of 1 (or less) is the full grid.
    EXPECT_EQ(engine::build_heightfield(f, 0).indices, full.indices);
}

}  // namespace
