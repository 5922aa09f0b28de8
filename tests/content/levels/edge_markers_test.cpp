// The markers every course puts along its edges, placed from the level's
// ground strips when the template is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/levels/level_catalogue.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "support/built_levels.h"
#include "support/ground_strip_distance.h"

namespace {

using content::CourseSet;

using test::distance_to_strip;

TEST(EdgeMarkers, LineEveryCourseJustOutsideItsRoadAndGiveNothingToHit) {
    test::for_each_built_level(
        [](CourseSet set, const content::LevelRecordData& level, engine::World& w) {
            // Lengths are summed along each strip's own line, so ground shared by two strips at a
            // bend counts twice; the sum serves only the marker count at the end.
            float road = 0.0f;
            for (const content::GroundStrip& s : level.ground) {
                road += glm::distance(s.from, s.to);
            }
            int markers = 0;
            for (const auto& o : w.objects()) {
                if (o->name().rfind("Edge Marker ", 0) != 0) {
                    continue;
                }
                ++markers;
                const glm::vec3 at = o->transform().position();
                // Strips lie flat in x and z, so height is dropped and p.y holds the world z, also
                // in the failure text below.
                const glm::vec2 p(at.x, at.z);
                float nearest_edge = 1e9f;
                for (const content::GroundStrip& s : level.ground) {
                    const float d = distance_to_strip(p, s);
                    // A strip 10 m wide has its edge 5 m from its line, so a marker must lie at
                    // least 4.999 m away. Testing against each strip keeps a marker beside one
                    // strip from standing on the next.
                    EXPECT_GE(d, s.width * 0.5f - 1e-3f)
                        << "a marker on the road at " << p.x << ", " << p.y;
                    nearest_edge = std::min(nearest_edge, d - s.width * 0.5f);
                }
                EXPECT_LE(nearest_edge, 1.0f) << "a marker far from any edge";
                EXPECT_EQ(o->get_component_in_children<engine::Collider>(), nullptr);
                bool glows = false;
                for (const engine::GameObject* part : o->children()) {
                    const auto* m = part->get_component<engine::MeshRenderer>();
                    // One glowing part is enough, and parts without a renderer are passed over.
                    glows = glows || (m && m->material.emission.r > 0.0f);
                }
                EXPECT_EQ(glows, set == CourseSet::night);
            }
            // Both sides, one every 12 m, less what bends overlap.
            EXPECT_GE(static_cast<float>(markers), road / 12.0f) << "over " << road << " m";
        });
}

}  // namespace
