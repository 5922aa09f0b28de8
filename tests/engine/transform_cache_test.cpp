// A transform caches its world matrix and says by its revision when its
// world placement may have changed. Both must follow every kind of write,
// at the object or anywhere above it, and the cache must hold exactly what
// composing the chain afresh gives.
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

using engine::GameObject;
using engine::Transform;

// root > mid > leaf, and a sibling branch root > side, plus a second root.
struct Chain {
    engine::World world;
    GameObject& root = world.create("Root");
    GameObject& mid = world.create("Mid", &root);
    GameObject& leaf = world.create("Leaf", &mid);
    GameObject& side = world.create("Side", &root);
    GameObject& other = world.create("Other");

    Chain() {
        root.transform().set_local_position({1.0f, 2.0f, 3.0f});
        root.transform().set_local_rotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
        mid.transform().set_local_position({0.5f, -1.0f, 4.0f});
        mid.transform().set_local_scale({2.0f, 1.0f, 0.5f});
        leaf.transform().set_local_position({0.25f, 0.75f, -2.0f});
        leaf.transform().set_local_rotation(glm::angleAxis(-1.1f, glm::vec3(1, 0, 0)));
        other.transform().set_local_position({-7.0f, 0.0f, 9.0f});
    }
};

// The world matrix composed from scratch, top down, as the cache must hold it.
glm::mat4 composed(const Transform& t) {
    const Transform* p = t.parent();
    return p ? composed(*p) * t.local_matrix() : t.local_matrix();
}

bool same_bits(const glm::mat4& a, const glm::mat4& b) {
    return std::memcmp(&a, &b, sizeof(glm::mat4)) == 0;
}

struct Write {
    std::string what;
    std::function<void(Chain&)> apply;
    bool moves_side;  // whether the sibling branch moves too
};

TEST(TransformCache, EveryWriteAtOrAboveAnObjectReachesItsWorldMatrixAndRevision) {
    const Write writes[] = {
        {"root position",
         [](Chain& c) {
             c.root.transform().set_local_position({4, 5, 6});
         },
         true},
        {"root rotation",
         [](Chain& c) {
             c.root.transform().set_local_rotation(glm::angleAxis(1.2f, glm::vec3(0, 0, 1)));
         },
         true},
        {"root scale",
         [](Chain& c) {
             c.root.transform().set_local_scale({3, 3, 3});
         },
         true},
        {"mid position",
         [](Chain& c) {
             c.mid.transform().set_local_position({0, 9, 0});
         },
         false},
        {"mid world position",
         [](Chain& c) {
             c.mid.transform().set_position({8, 8, 8});
         },
         false},
        {"mid world pose",
         [](Chain& c) {
             c.mid.transform().set_world_pose({1, 1, 1}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
         },
         false},
        {"mid euler",
         [](Chain& c) {
             c.mid.transform().set_local_euler_angles({10, 20, 30});
         },
         false},
        {"mid rotate",
         [](Chain& c) {
             c.mid.transform().rotate({0, 45, 0});
         },
         false},
        {"mid look at",
         [](Chain& c) {
             c.mid.transform().look_at({50, 0, 50});
         },
         false},
        {"leaf position",
         [](Chain& c) {
             c.leaf.transform().set_local_position({1, 1, 1});
         },
         false},
        {"mid under other, world kept",
         [](Chain& c) { c.mid.transform().set_parent(&c.other.transform(), true); }, false},
        {"mid under other, local kept",
         [](Chain& c) { c.mid.transform().set_parent(&c.other.transform(), false); }, false},
        {"mid made a root", [](Chain& c) { c.mid.set_parent(nullptr); }, false},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.what);
        Chain c;
        const Transform& leaf = c.leaf.transform();
        const Transform& side = c.side.transform();
        // Read first, so the caches are fresh and a write must undo them.
        const glm::mat4 leaf_before = leaf.local_to_world();
        const std::uint32_t leaf_revision = leaf.revision();
        const std::uint32_t side_revision = side.revision();
        const glm::mat4 side_before = side.local_to_world();
        ASSERT_EQ(leaf.revision(), leaf_revision);  // reading changes nothing

        w.apply(c);

        EXPECT_TRUE(same_bits(leaf.local_to_world(), composed(leaf)));
        EXPECT_TRUE(same_bits(c.mid.transform().local_to_world(), composed(c.mid.transform())));
        EXPECT_NE(leaf.revision(), leaf_revision);
        // A world position is the parent's matrix applied to the local one.
        const glm::vec4 local(leaf.local_position(), 1.0f);
        EXPECT_EQ(leaf.position(), glm::vec3(composed(*leaf.parent()) * local));
        // Every write here changes the leaf's matrix, but a new parent
        // that keeps the world placement (equal only up to rounding).
        if (w.what != "mid under other, world kept") {
            EXPECT_FALSE(same_bits(leaf.local_to_world(), leaf_before));
        }
        EXPECT_EQ(side.revision() != side_revision, w.moves_side);
        EXPECT_TRUE(same_bits(side.local_to_world(), composed(side)));
        if (!w.moves_side) {
            EXPECT_TRUE(same_bits(side.local_to_world(), side_before));
        }
    }
}

// Writes that come one after another before anyone reads, and reads from
// the bottom before the top, leave each cache right: marking stops at an
// object already stale, which only holds if everything below it is stale.
TEST(TransformCache, RepeatedWritesAndReadsInAnyOrderStayExact) {
    Chain c;
    Transform& root = c.root.transform();
    Transform& mid = c.mid.transform();
    const Transform& leaf = c.leaf.transform();
    (void)leaf.local_to_world();
    const std::uint32_t r0 = leaf.revision();

    mid.set_local_position({1, 0, 0});
    root.set_local_position({0, 1, 0});  // the leaf is stale already
    mid.set_local_position({2, 0, 0});
    EXPECT_TRUE(same_bits(leaf.local_to_world(), composed(leaf)));
    const std::uint32_t r1 = leaf.revision();
    EXPECT_NE(r1, r0);

    // The mid read alone: the leaf below stays stale and must still see
    // the next write above it.
    (void)mid.local_to_world();
    root.set_local_scale({0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(same_bits(mid.local_to_world(), composed(mid)));
    EXPECT_TRUE(same_bits(leaf.local_to_world(), composed(leaf)));
    EXPECT_NE(leaf.revision(), r1);

    // An object made under a parent that has moved since it was read.
    root.set_local_position({5, 5, 5});
    GameObject& late = c.world.create("Late", &c.leaf);
    late.transform().set_local_position({0, 0, 1});
    EXPECT_TRUE(same_bits(late.transform().local_to_world(), composed(late.transform())));
    const std::uint32_t late_revision = late.transform().revision();
    root.set_local_position({6, 6, 6});
    EXPECT_NE(late.transform().revision(), late_revision);
    EXPECT_TRUE(same_bits(late.transform().local_to_world(), composed(late.transform())));
}

}  // namespace
