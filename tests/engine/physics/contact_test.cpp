// Trigger and contact callbacks after the physics step.
#include <string>
#include <vector>

#include "engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Rigidbody;
using Names = std::vector<std::string>;

// A ball that falls through a trigger slab: either side may be the trigger,
// both sides hear of it once, and the trigger never stops anything.
TEST_F(PhysicsTest, TriggerEntryReachesBothSidesOnceWhicheverSideIsTheTrigger) {
    // Each case puts the trigger flag on a different side: on the slab, which has no Rigidbody, or
    // on the falling ball. Exactly one side is a trigger in each.
    struct Case {
        const char* name;
        bool slab_is_trigger;
        bool ball_is_trigger;
    };
    for (const Case& c :
         {Case{"static trigger", true, false}, Case{"moving trigger", false, true}}) {
        SCOPED_TRACE(c.name);
        GameObject& slab = world().create("Slab");
        slab.transform().set_local_position({0, 2, 0});
        auto& box = slab.add_component<engine::BoxCollider>();
        box.size = {4, 0.5f, 4};
        box.is_trigger = c.slab_is_trigger;
        auto& slab_log = slab.add_component<Recorder>();
        GameObject& b = ball("Ball", {0, 4, 0});
        b.get_component<engine::SphereCollider>()->is_trigger = c.ball_is_trigger;
        auto& ball_log = b.add_component<Recorder>();

        // 60 steps are 1.2 s, about 7 m of free fall, so a ball starting at y = 4 ends near y =
        // -3. Had the slab, whose top is at 2.25, stopped it, y would still be positive.
        steps(60);  // falls through the slab and on below it
        EXPECT_EQ(slab_log.triggers, Names{"Ball"});
        EXPECT_EQ(ball_log.triggers, Names{"Slab"});
        EXPECT_LT(b.transform().position().y, 0.0f);
        EXPECT_TRUE(slab_log.collisions.empty());
        // The next case reuses the names and places, so this slab and ball must be gone before it
        // builds its own.
        world().destroy_all();
    }
}

TEST_F(PhysicsTest, StayingInATriggerIsQuietAndEachNewEntryReportsAgain) {
    GameObject& zone = world().create("Zone");
    auto& box = zone.add_component<engine::BoxCollider>();
    box.size = {2, 2, 2};
    box.is_trigger = true;
    auto& zone_log = zone.add_component<Recorder>();
    GameObject& b = ball("Ball", {0, 0, 0}, 0.25f);
    // Without gravity only the two teleports below can take the ball out of the zone or back in.
    b.get_component<Rigidbody>()->set_use_gravity(false);
    steps(20);
    EXPECT_EQ(zone_log.triggers, Names{"Ball"});
    b.transform().set_position({10, 0, 0});
    // These steps run with the ball outside, so its absence is seen. Moved out and back between
    // two steps, it would overlap at both and count as never having left.
    steps(5);
    b.transform().set_position({0, 0, 0});
    steps(5);
    // Two entries for 25 steps of overlap: one per arrival, not one per step.
    EXPECT_EQ(zone_log.triggers, (Names{"Ball", "Ball"}));
}

TEST_F(PhysicsTest, TwoPiecesOfStaticSceneryNeverReport) {
    GameObject& zone = world().create("Zone");
    auto& box = zone.add_component<engine::BoxCollider>();
    box.size = {4, 4, 4};
    box.is_trigger = true;
    auto& zone_log = zone.add_component<Recorder>();
    // With its top at y = 1 the ground fills y from 0 to 1, well inside the zone's -2 to 2. The
    // two overlap from the start, and neither has a Rigidbody.
    GameObject& wall = ground(1.0f);
    auto& wall_log = wall.add_component<Recorder>();
    steps(10);
    EXPECT_TRUE(zone_log.triggers.empty());
    EXPECT_TRUE(wall_log.triggers.empty());
    EXPECT_TRUE(wall_log.collisions.empty());
}

TEST_F(PhysicsTest, ContactReportsOnceWithTheOtherSideAndHowHardItHit) {
    GameObject& g = ground();
    auto& ground_log = g.add_component<Recorder>();
    GameObject& b = ball("Ball", {0, 5.5f, 0});
    auto& ball_log = b.add_component<Recorder>();
    // The fall takes about 50 of the 100 steps. The ball then lies on the ground for the rest, and
    // that lasting contact must not add a second report.
    steps(100);  // lands (5 m drop) and comes to rest

    ASSERT_EQ(ball_log.collisions.size(), 1u);
    ASSERT_EQ(ground_log.collisions.size(), 1u);
    const engine::Collision& hit = ball_log.collisions[0];
    EXPECT_EQ(ball_log.collided_with, Names{"Ground"});
    EXPECT_EQ(hit.rigidbody, nullptr);  // static scenery
    EXPECT_EQ(hit.game_object, &g);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);  // from the ground toward the ball
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
    // The velocity is the receiver's relative to the other side, so the falling ball reads it as
    // negative: sqrt(2 * 9.81 * 5) = 9.9. One step of gravity changes the speed by about 0.2,
    // which the tolerance covers.
    EXPECT_NEAR(hit.relative_velocity.y, -9.9f, 0.4f);  // sqrt(2 g h)

    const engine::Collision& felt = ground_log.collisions[0];
    EXPECT_EQ(ground_log.collided_with, Names{"Ball"});
    EXPECT_EQ(felt.rigidbody, b.get_component<Rigidbody>());
    // The same contact seen from the ground: normal and relative velocity both change sign.
    EXPECT_NEAR(felt.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(felt.relative_velocity.y, 9.9f, 0.4f);
}

// A body built from child colliders: the event names the child that touched
// and reaches the body's own object as well as the child's.
TEST_F(PhysicsTest, ABodyOfChildCollidersReportsTheChildThatTouched) {
    ground();
    GameObject& cart = world().create("Cart");
    cart.transform().set_local_position({0, 1.3f, 0});  // the keel 5 cm above the ground
    auto& cart_log = cart.add_component<Recorder>();
    cart.add_component<Rigidbody>().set_mass(10.0f);
    GameObject& top = world().create("Top", &cart);
    top.transform().set_local_position({0, 1.0f, 0});
    top.add_component<engine::BoxCollider>();
    GameObject& keel = world().create("Keel", &cart);
    keel.transform().set_local_position({0, -1.0f, 0});
    keel.add_component<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    auto& keel_log = keel.add_component<Recorder>();
    auto& top_log = top.add_component<Recorder>();
    steps(80);
    // The cart has no collider of its own and hears of the contact through its Rigidbody. A single
    // name also shows that it was told once.
    EXPECT_EQ(cart_log.collided_with, Names{"Ground"});
    EXPECT_EQ(keel_log.collided_with, Names{"Ground"});
    EXPECT_TRUE(top_log.collisions.empty());
}

TEST_F(PhysicsTest, AHiddenReceiverHearsNothing) {
    GameObject& zone = world().create("Zone");
    auto& box = zone.add_component<engine::BoxCollider>();
    box.size = {2, 2, 2};
    box.is_trigger = true;
    auto& zone_log = zone.add_component<Recorder>();
    // Only the Recorder is disabled. The trigger box stays on with the ball inside it, the same
    // overlap that reports an entry when the receiver is enabled.
    zone_log.set_enabled(false);
    GameObject& b = ball("Ball", {0, 0, 0}, 0.25f);
    b.get_component<Rigidbody>()->set_use_gravity(false);
    steps(5);
    EXPECT_TRUE(zone_log.triggers.empty());
}

}  // namespace
}  // namespace physics_test
