// A watch files itself in its list when its transform, or anything above
// it, moves, and a take hands over exactly those: every kind of write must
// reach it however many times the chain moved unread in between, and a
// watch that stops or whose transform dies is never handed over.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/moved_transforms.h"
#include "engine/core/transform.h"
#include "engine/core/transform_watch.h"
#include "engine/core/world.h"

namespace {

using engine::GameObject;
using engine::MovedTransforms;
using engine::Transform;
using engine::TransformWatch;

// The owners of the watches handed over by one take, in order.
std::vector<void*> taken(MovedTransforms& list) {
    std::vector<void*> out;
    list.take([&out](TransformWatch& w) { out.push_back(w.owner()); });
    return out;
}

// root > mid > leaf, a sibling root > side and a second root, each watched
// by a watch whose owner is its name's first letter.
struct Watched {
    engine::World world;
    GameObject& root = world.create("Root");
    GameObject& mid = world.create("Mid", &root);
    GameObject& leaf = world.create("Leaf", &mid);
    GameObject& side = world.create("Side", &root);
    GameObject& other = world.create("Other");
    MovedTransforms list;
    char l = 'l', s = 's', o = 'o';
    TransformWatch on_leaf{&l}, on_side{&s}, on_other{&o};

    Watched() {
        on_leaf.start(leaf.transform(), list);
        on_side.start(side.transform(), list);
        on_other.start(other.transform(), list);
    }
};

TEST(MovedTransforms, EveryMoveAtOrAboveAWatchedTransformFilesItOnceUntilTaken) {
    struct Move {
        std::string what;
        std::function<void(Watched&)> apply;
        std::vector<char> filed;  // the watches the move must file, in start order
    };
    const Move moves[] = {
        {"nothing", [](Watched&) {}, {}},
        {"root position",
         [](Watched& w) {
             w.root.transform().set_local_position({1, 2, 3});
         },
         {'l', 's'}},
        {"mid rotation",
         [](Watched& w) {
             w.mid.transform().set_local_rotation(glm::angleAxis(0.4f, glm::vec3(0, 1, 0)));
         },
         {'l'}},
        {"mid scale",
         [](Watched& w) {
             w.mid.transform().set_local_scale({2, 2, 2});
         },
         {'l'}},
        {"leaf world pose",
         [](Watched& w) {
             w.leaf.transform().set_world_pose({4, 0, 4}, glm::quat(1, 0, 0, 0));
         },
         {'l'}},
        {"side looks at a point",
         [](Watched& w) {
             w.side.transform().look_at({9, 0, 9});
         },
         {'s'}},
        {"mid under other",
         [](Watched& w) { w.mid.transform().set_parent(&w.other.transform()); },
         {'l'}},
        {"other made a child of side", [](Watched& w) { w.other.set_parent(&w.side); }, {'o'}},
        // Moved over and over, high and low, unread in between: filed once.
        {"repeated moves",
         [](Watched& w) {
             w.mid.transform().set_local_position({0, 1, 0});
             w.root.transform().set_local_position({0, 2, 0});
             w.leaf.transform().set_local_position({0, 3, 0});
             w.mid.transform().set_local_position({0, 4, 0});
         },
         {'l', 's'}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        Watched w;
        ASSERT_EQ(taken(w.list), (std::vector<void*>{&w.l, &w.s, &w.o})) << "filed when started";
        ASSERT_TRUE(w.list.empty());

        m.apply(w);
        std::vector<void*> expected;
        for (char c : m.filed) {
            expected.push_back(c == 'l' ? &w.l : c == 's' ? static_cast<void*>(&w.s) : &w.o);
        }
        std::vector<void*> got = taken(w.list);
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(taken(w.list).empty()) << "a take forgets what it handed over";

        // After a take nobody reads the chain, yet the next move at its top
        // is heard: taking left the matrices current.
        Transform* top = &w.leaf.transform();
        while (top->parent()) {
            top = top->parent();
        }
        top->set_local_scale({0.5f, 0.5f, 0.5f});
        got = taken(w.list);
        EXPECT_NE(std::find(got.begin(), got.end(), &w.l), got.end()) << "move after the take";
    }
}

TEST(MovedTransforms, StoppedWatchesAndDeadTransformsAreNeverHandedOver) {
    Watched w;
    (void)taken(w.list);
    EXPECT_EQ(w.list.watch_count(), 3u);

    // Stopped while filed, or before the move: not handed over.
    w.root.transform().set_local_position({1, 0, 0});
    w.on_side.stop();
    w.other.transform().set_local_position({1, 0, 0});
    EXPECT_EQ(taken(w.list), (std::vector<void*>{&w.l, &w.o}));
    w.root.transform().set_local_position({2, 0, 0});
    EXPECT_EQ(taken(w.list), (std::vector<void*>{&w.l}));
    EXPECT_EQ(w.list.watch_count(), 2u);

    // The leaf's object destroyed while its watch is filed: the watch stops.
    w.leaf.transform().set_local_position({0, 5, 0});
    w.world.destroy(w.leaf);
    w.world.flush_destroyed();
    EXPECT_FALSE(w.on_leaf.started());
    EXPECT_EQ(w.on_leaf.transform(), nullptr);
    EXPECT_TRUE(taken(w.list).empty());
    EXPECT_EQ(w.list.watch_count(), 1u);

    // Stopping a later watch during a take skips it; a move during the
    // visit of a watch files it for the next take; a second list watching
    // the same transform hears the same moves.
    char a = 'a', b = 'b', c = 'c';
    TransformWatch first{&a}, second{&b};
    first.start(w.mid.transform(), w.list);
    second.start(w.side.transform(), w.list);
    MovedTransforms elsewhere;
    TransformWatch third{&c};
    third.start(w.mid.transform(), elsewhere);
    (void)taken(w.list);
    (void)taken(elsewhere);
    w.root.transform().set_local_position({3, 0, 0});
    std::vector<void*> visited;
    w.list.take([&](TransformWatch& x) {
        visited.push_back(x.owner());
        if (x.owner() == &a) {
            second.stop();
            w.mid.transform().set_local_position({0, 0, 7});
        }
    });
    EXPECT_EQ(visited, (std::vector<void*>{&a}));
    EXPECT_EQ(taken(w.list), (std::vector<void*>{&a}));
    EXPECT_EQ(taken(elsewhere), (std::vector<void*>{&c}));
}

}  // namespace
