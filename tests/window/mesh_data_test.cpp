// The renderer's meshes and its one conversion to GL, without a window.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/math/math.h"
#include "engine/render/gl_convention.h"
#include "engine/render/mesh_data.h"

namespace {

// One row of the shape table: the shape goes to build_primitive, and the size is what
// check_primitive measures each resulting mesh against.
struct ShapeCase {
    engine::MeshShape shape;
    glm::vec3 size;  // the unit size MeshRenderer documents
};

// Takes the mesh's bounding box from its vertices and its facing from its indices. A failed ASSERT
// leaves only this function, so the caller's loop still goes on to the next level.
void check_primitive(const ShapeCase& c, const engine::MeshData& m) {
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Both corners start far outside a unit-sized shape, so the first vertex replaces them.
    glm::vec3 lo(1e9f);
    glm::vec3 hi(-1e9f);
    for (const auto& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    EXPECT_NEAR(hi.x - lo.x, c.size.x, 1e-4f);
    EXPECT_NEAR(hi.y - lo.y, c.size.y, 1e-4f);
    EXPECT_NEAR(hi.z - lo.z, c.size.z, 1e-4f);
    // The sum of the corners is twice the centre, so it vanishes only when the box is centred on
    // the origin.
    EXPECT_NEAR(glm::length(hi + lo), 0.0f, 1e-4f) << "centred on the object";
    int inward = 0;
    int slivers = 0;  // no area: the driver's vertex work for nothing drawn
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const auto& a = m.vertices[m.indices[t]];
        const auto& b = m.vertices[m.indices[t + 1]];
        const auto& cc = m.vertices[m.indices[t + 2]];
        // The length is twice the triangle's area, and the direction follows the index order:
        // swapping two indices turns it round.
        const glm::vec3 face = glm::cross(b.position - a.position, cc.position - a.position);
        // Slivers are sorted out first, since a zero face gives a dot product of 0 and would be
        // counted as inward too.
        if (glm::length(face) <= 1e-8f) {
            ++slivers;
        } else if (glm::dot(face, a.normal + b.normal + cc.normal) <= 0.0f) {
            ++inward;
        }
    }
    EXPECT_EQ(inward, 0);
    EXPECT_EQ(slivers, 0) << "a pole's ring is one point: only one triangle of a quad has area";
}

class Primitive : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Primitive, HasItsDocumentedSizeAndFacesOutwardAtEveryLevelOfDetail) {
    const ShapeCase c = GetParam();
    for (int level = 0; level < engine::k_detail_levels; ++level) {
        // The checks fail at the same lines for every level, so the trace tells which one it was.
        SCOPED_TRACE("level " + std::to_string(level));
        check_primitive(c, engine::build_primitive(c.shape, level));
    }
}

// The enum's value is the index, so the names follow the order of MeshShape and not that of the
// list below. A shape added to the enum needs its name at the same place.
std::string shape_name(const ::testing::TestParamInfo<ShapeCase>& param) {
    static const char* const names[] = {"box", "cylinder", "sphere", "plane", "capsule"};
    return names[static_cast<int>(param.param.shape)];
}

// The plane is flat, so its expected height is 0, and the capsule is twice as tall as it is wide.
INSTANTIATE_TEST_SUITE_P(Shapes, Primitive,
                         ::testing::Values(ShapeCase{engine::MeshShape::box, {1, 1, 1}},
                                           ShapeCase{engine::MeshShape::sphere, {1, 1, 1}},
                                           ShapeCase{engine::MeshShape::cylinder, {1, 1, 1}},
                                           ShapeCase{engine::MeshShape::capsule, {1, 2, 1}},
                                           ShapeCase{engine::MeshShape::plane, {1, 0, 1}}),
                         shape_name);

TEST(HeightfieldMesh, PutsEverySampleWhereTheGridSaysAndSlopesItsNormals) {
    engine::Heightfield f;
    f.columns = 3;
    f.rows = 2;
    f.cell_size = 2.0f;
    // Stored row by row: sample (2, 1) is at 1 * 3 + 2 = 5, which puts it at x = 2 * 2, z = 1 * 2
    // with height 2.
    f.heights = {0, 1, 2, 0, 1, 2};  // rising along +x
    const engine::MeshData m = engine::build_heightfield(f);
    ASSERT_EQ(m.vertices.size(), 6u);
    // Two cells, two triangles each, three indices a triangle.
    EXPECT_EQ(m.indices.size(), 2u * 2u * 3u);
    EXPECT_EQ(m.vertices[5].position, glm::vec3(4, 2, 2)) << "sample (2, 1)";
    // A rise of 1 over 2 units gives a normal of about (-0.45, 0.89, 0), well inside both loose
    // bounds.
    EXPECT_LT(m.vertices[1].normal.x, -0.1f) << "a slope up to +x faces back toward -x";
    EXPECT_GT(m.vertices[1].normal.y, 0.5f);

    // Five heights no longer fill a 3 x 2 grid.
    f.heights.pop_back();
    EXPECT_TRUE(engine::build_heightfield(f).indices.empty()) << "an invalid grid gives nothing";
}

TEST(HeightfieldMesh, ACoarseCutCoversTheSameGroundAndKeepsItsLastSamples) {
    engine::Heightfield f;
    f.columns = 10;
    f.rows = 7;
    f.cell_size = 0.5f;
    f.heights.assign(70, 0.0f);
    const engine::MeshData full = engine::build_heightfield(f);
    // Neither 9 nor 6 is a multiple of the stride 4, so the last column and row are kept as extra
    // samples and the cells at those edges are narrower.
    const engine::MeshData coarse = engine::build_heightfield(f, 4);
    // Samples 0, 4, 8, 9 across and 0, 4, 6 along: 3 x 2 cells.
    EXPECT_EQ(coarse.vertices.size(), 12u);
    EXPECT_EQ(coarse.indices.size(), 36u);
    // The far corner keeps its place and its texture coordinate, so a
    // height texture lies on the coarse grid as on the full one.
    EXPECT_EQ(coarse.vertices.back().position, full.vertices.back().position);
    EXPECT_EQ(coarse.vertices.back().uv, glm::vec2(1.0f, 1.0f));
    for (std::size_t t = 0; t + 2 < coarse.indices.size(); t += 3) {
        const auto& a = coarse.vertices[coarse.indices[t]].position;
        const auto& b = coarse.vertices[coarse.indices[t + 1]].position;
        const auto& c = coarse.vertices[coarse.indices[t + 2]].position;
        // The ground is flat, so the sign of y alone tells the winding.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "every triangle faces up";
    }
    // A stride of 1, or less, is the full grid.
    EXPECT_EQ(engine::build_heightfield(f, 0).indices, full.indices);
}

TEST(GlConvention, PointsAheadRightAndUpLandAheadRightAndUpOnScreen) {
    // A camera at (1, 2, 3) turned 30 degrees toward +x.
    glm::mat4 cam = glm::mat4_cast(engine::math::euler(0.0f, 30.0f, 0.0f));
    // The fourth column holds the translation; replacing it places the camera and leaves its
    // rotation as it was.
    cam[3] = glm::vec4(1, 2, 3, 1);
    const glm::mat4 vp = engine::gl_convention::perspective(60.0f, 16.0f / 9.0f, 0.3f, 100.0f) *
                         engine::gl_convention::view_matrix(cam);
    // Takes a point in the camera's own space: cam carries it into the world and the view matrix
    // has to undo that, so the results should not depend on where the camera stands.
    auto ndc = [&](glm::vec3 local) {
        const glm::vec4 clip = vp * cam * glm::vec4(local, 1.0f);
        // Dividing by a negative w would mirror x and y and make the checks below meaningless.
        EXPECT_GT(clip.w, 0.0f) << "in front of the camera";
        return glm::vec3(clip) / clip.w;
    };
    const glm::vec3 ahead = ndc({0, 0, 10});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(ndc({1, 0, 10}).x, 0.0f) << "+x is on the right";
    EXPECT_GT(ndc({0, 1, 10}).y, 0.0f) << "+y is up";
    EXPECT_LT(ndc({0, 0, 5}).z, ndc({0, 0, 50}).z) << "nearer is smaller depth";
    // Half of the 60 degree field is 30, so at depth 10 the top edge is tan(30) * 10, about 5.77
    // up, which must land on y = 1.
    EXPECT_NEAR(ndc({0, std::tan(glm::radians(30.0f)) * 10.0f, 10}).y, 1.0f, 1e-4f)
        << "the vertical field of view reaches the top edge";
}

}  // namespace
