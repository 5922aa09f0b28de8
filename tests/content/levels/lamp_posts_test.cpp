// Lamp posts stand beside every course, not on its road: the level files put
// them by the road (many on it, from before the courses were widened), and
// the course builder moves each off to just beyond the edge near where the
// file put it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/levels/level_catalogue.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "support/built_levels.h"
#include "support/ground_strip_distance.h"

namespace {

using content::CourseSet;

using test::distance_to_strip;

TEST(LampPosts, StandBesideEveryCourseNearWhereTheFilePutThem) {
    test::for_each_built_level(
        [](CourseSet, const content::LevelRecordData& level, engine::World& w) {
            std::size_t lamps = 0;
            for (const auto& o : w.objects()) {
                if (o->name().rfind("Lamp ", 0) != 0 || o->name() == "Lamp Light") {
                    continue;
                }
                const std::size_t index = std::stoul(o->name().substr(5)) - 1;
                ASSERT_LT(index, level.lamps.size());
                ++lamps;
                const glm::vec3 at = o->transform().position();
                const glm::vec2 p(at.x, at.z);
                const auto* post = o->get_component<engine::CapsuleCollider>();
                ASSERT_NE(post, nullptr);
                for (const content::GroundStrip& s : level.ground) {
                    EXPECT_GE(distance_to_strip(p, s), s.width * 0.5f + post->radius)
                        << "lamp " << index + 1 << " on the road at " << p.x << ", " << p.y;
                }
                // It reaches from the moor below the causeway to its lantern.
                EXPECT_LE(at.y + post->center.y - post->height * 0.5f, -2.9f);
                const glm::vec3 authored = level.lamps[index];
                EXPECT_LT(glm::distance(p, glm::vec2(authored.x, authored.z)), 12.0f)
                    << "lamp " << index + 1 << " moved far from its place";
            }
            EXPECT_EQ(lamps, level.lamps.size());
        });
}

}  // namespace
