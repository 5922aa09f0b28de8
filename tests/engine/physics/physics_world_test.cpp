// The physics world as a whole: queries, the debug view, scene loads and the
// properties scripts reach.
#include <string>

#include "engine/core/ref.h"
#include "engine/physics/physics_fixture.h"
#include "engine/reflect/path.h"
#include "engine/reflect/registry.h"

// A game-side class for paths to start from.
class PhysicsProbe : public engine::Behaviour {
  public:
    // Paths such as PhysicsProbe.wheel.radius step through this reference to the wheel's own
    // fields.
    engine::Ref<engine::WheelCollider> wheel;
};

namespace physics_test {
namespace {

// Registers the wheel alone; the velocity and speed read below under PhysicsProbe are not
// described here.
void describe_probe(engine::reflect::ClassBuilder<PhysicsProbe>& r) {
    r.field("wheel", &PhysicsProbe::wheel);
}

using engine::GameObject;
using engine::Rigidbody;
namespace reflect = engine::reflect;

TEST_F(PhysicsTest, ARayFindsTheNearestSolidSurfaceAndPassesThroughTriggers) {
    ground();
    GameObject& zone = world().create("Zone");
    zone.transform().set_local_position({0, 5, 0});
    auto& trigger = zone.add_component<engine::BoxCollider>();
    trigger.size = {4, 1, 4};
    trigger.is_trigger = true;
    GameObject& b = ball("Ball", {3, 0.5f, 0});
    // One step brings the new colliders into the physics world before the first ray is cast.
    steps(1);

    engine::RaycastHit hit;
    // The direction has length 2 on purpose. Distances are in metres and not in multiples of it,
    // so the ground 10 m below gives 10, not 5. The ray crosses the trigger between y = 5.5 and
    // 4.5 without stopping.
    ASSERT_TRUE(physics->raycast({0, 10, 0}, {0, -2, 0}, 50.0f, &hit));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(&hit.collider->game_object(), world().find("Ground"));
    EXPECT_EQ(hit.rigidbody, nullptr);

    // Starts beside the trigger, which ends at x = 2, and meets the top of the ball: centre 0.5
    // plus radius 0.5 is y = 1.
    ASSERT_TRUE(physics->raycast({3, 5, 0}, {0, -1, 0}, 50.0f, &hit));
    EXPECT_EQ(hit.rigidbody, b.get_component<Rigidbody>());
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);

    EXPECT_FALSE(physics->raycast({0, 10, 0}, {0, -1, 0}, 9.0f));  // stops short of the ground
    EXPECT_FALSE(physics->raycast({0, 10, 0}, {0, 0, 0}, 50.0f));  // no direction
}

// Each scene load gets a fresh Bullet world, so the same scene replays the
// same way, and nothing of the old scene stays behind.
TEST_F(PhysicsTest, EachSceneLoadStartsAFreshWorldThatReplaysExactly) {
    // The boxes are shifted and tilted so that the pile tumbles, and a small difference between
    // two runs would grow into different poses. Box 5, for example, starts at (0.3, 6.1, 0.4),
    // turned 50 degrees about x.
    catalogue.add("Pile", [](engine::World& w) {
        GameObject& g = w.create("Ground");
        g.transform().set_local_position({0, -0.5f, 0});
        g.add_component<engine::BoxCollider>().size = {50, 1, 50};
        for (int i = 0; i < 6; ++i) {
            GameObject& b = w.create("Box");
            b.transform().set_local_position({0.3f * static_cast<float>(i % 2),
                                              0.6f + 1.1f * static_cast<float>(i),
                                              0.2f * static_cast<float>(i % 3)});
            b.transform().set_local_euler_angles({10.0f * static_cast<float>(i), 5.0f, 0});
            b.add_component<engine::BoxCollider>();
            b.add_component<Rigidbody>();
        }
    });
    // Loads the scene, runs it for 2.4 s and returns every root's position and rotation as text.
    // std::to_string prints six decimals, so equal strings mean equal poses to that precision,
    // with the roots in the same order.
    auto settle = [this] {
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a lambda returning
        // a string cannot do.
        EXPECT_TRUE(eng->scenes().load_now("Pile"));
        steps(120);
        std::string poses;
        for (GameObject* o : world().roots()) {
            const glm::vec3 p = o->transform().position();
            const glm::quat q = o->transform().rotation();
            for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) {
                poses += std::to_string(f) + " ";
            }
        }
        return poses;
    };
    const std::string first = settle();
    const std::string second = settle();
    EXPECT_EQ(first, second);
    // One ground and six boxes. Objects left over from the first load would raise the count.
    EXPECT_EQ(world().roots().size(), 7u);
}

// The boot scene and the menus hold nothing that collides: no Bullet world
// is made for them, and the first collider makes one that has everything
// set before it existed (here the gravity).
TEST_F(PhysicsTest, NoBulletWorldIsMadeUntilSomethingGoesIntoIt) {
    catalogue.add("Empty", [](engine::World&) {});
    catalogue.add("Drop", [](engine::World& w) {
        GameObject& g = w.create("Ground");
        g.transform().set_local_position({0, -0.5f, 0});
        g.add_component<engine::BoxCollider>().size = {50, 1, 50};
        GameObject& b = w.create("Ball");
        b.transform().set_local_position({0, 5, 0});
        b.add_component<engine::SphereCollider>().radius = 0.5f;
        b.add_component<Rigidbody>();
    });
    ASSERT_TRUE(eng->scenes().load_now("Empty"));
    // Set while there is no Bullet world to receive it, so it has to be kept and applied when one
    // is made.
    physics->set_gravity({0, -2.0f, 0});
    steps(10);
    EXPECT_FALSE(physics->holds_bullet_world());
    // Casting a ray, collecting debug lines and taking a bare step must all cope with the missing
    // world and must not create one as a side effect.
    EXPECT_FALSE(physics->raycast({0, 10, 0}, {0, -1, 0}, 50.0f));
    engine::DebugLines lines;
    physics->collect_debug_lines(lines);
    physics->bare_bullet_step(engine::Time::k_fixed_step);
    EXPECT_FALSE(physics->holds_bullet_world());

    ASSERT_TRUE(eng->scenes().load_now("Drop"));
    steps(50);  // one second at 2 m/s²: 1 m down, far from the ground
    EXPECT_TRUE(physics->holds_bullet_world());
    const GameObject* ball = world().find("Ball");
    ASSERT_NE(ball, nullptr);
    // 2 * 0.02² * 50 * 51 / 2 = 1.02 m of fall leaves the ball at about 3.98. Under the default
    // gravity it would have reached the ground by now.
    EXPECT_NEAR(ball->transform().position().y, 4.0f, 0.1f) << "the gravity set before it";
    engine::RaycastHit hit;
    // At x = 3 the ray misses the ball and reaches the ground's top at y = 0.
    ASSERT_TRUE(physics->raycast({3, 10, 0}, {0, -1, 0}, 50.0f, &hit));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);

    ASSERT_TRUE(eng->scenes().load_now("Empty"));
    steps(1);
    EXPECT_FALSE(physics->holds_bullet_world()) << "a used world goes with its scene";
    ASSERT_TRUE(eng->scenes().load_now("Drop"));
    steps(50);
    // The gravity was set once, before the first Drop. The same height here shows that it outlives
    // both the scene and the Bullet world it was used in.
    EXPECT_NEAR(world().find("Ball")->transform().position().y, 4.0f, 0.1f);
}

TEST_F(PhysicsTest, PathsReachVelocitySpeedAndTheWheelsNumbers) {
    GameObject& car = world().create("Car");
    car.add_component<engine::BoxCollider>();
    auto& body = car.add_component<Rigidbody>();
    body.set_use_gravity(false);
    GameObject& w = world().create("Wheel", &car);
    auto& wheel = w.add_component<engine::WheelCollider>();
    eng->classes().add_class<PhysicsProbe>("PhysicsProbe", &describe_probe);
    car.add_component<PhysicsProbe>().wheel = wheel;
    steps(1);

    // Resolves the path to a location, then reads the value there. A failure in either half fails
    // the test and prints the reason.
    auto read = [this](const std::string& path) {
        reflect::Location loc;
        std::string error;
        EXPECT_TRUE(reflect::resolve(world(), eng->classes(), path, loc, error)) << error;
        reflect::Value v;
        EXPECT_TRUE(reflect::read(loc, v, error)) << error;
        return v;
    };
    // Returns an empty string when the write is accepted and the error text when it is refused.
    // The path itself must resolve either way, so a refusal expected below cannot be mistaken for
    // a misspelt path.
    auto write = [this](const std::string& path, const std::string& text) {
        reflect::Location loc;
        std::string error;
        EXPECT_TRUE(reflect::resolve(world(), eng->classes(), path, loc, error)) << error;
        const bool ok = reflect::write(loc, text, error);
        return ok ? std::string() : error;
    };

    EXPECT_EQ(write("PhysicsProbe.velocity", "3,0,4"), "");
    EXPECT_TRUE(reflect::matches(read("PhysicsProbe.velocity"), "3,0,4"));
    // The length of (3, 0, 4): sqrt(9 + 16) = 5.
    EXPECT_TRUE(reflect::matches(read("PhysicsProbe.speed"), "5"));
    EXPECT_TRUE(reflect::matches(read("PhysicsProbe.wheel.velocity"), "3,0,4"));  // its body's
    // 12.5 has an exact binary form, so it survives the way from text to float and the comparisons
    // can be exact.
    for (const char* field : {"motor_torque", "brake_torque", "steer_angle", "radius"}) {
        SCOPED_TRACE(field);
        EXPECT_EQ(write(std::string("PhysicsProbe.wheel.") + field, "12.5"), "");
        EXPECT_TRUE(reflect::matches(read(std::string("PhysicsProbe.wheel.") + field), "12.5"));
    }
    EXPECT_EQ(wheel.motor_torque, 12.5f);
    wheel.set_rpm(42.0f);
    EXPECT_TRUE(reflect::matches(read("PhysicsProbe.wheel.rpm"), "42"));
    EXPECT_NE(write("PhysicsProbe.wheel.rpm", "1"), "");  // read-only
    EXPECT_NE(write("PhysicsProbe.speed", "1"), "");
    EXPECT_NE(write("PhysicsProbe.velocity", "fast"), "");
    EXPECT_NE(write("PhysicsProbe.wheel.radius", "big"), "");
    // The text is a valid double but lies beyond the largest float, about 3.4e38.
    EXPECT_NE(write("PhysicsProbe.wheel.motor_torque", "1e300"), "") << "infinity as a float";
    // The refused writes must leave the values of the earlier accepted ones in place.
    EXPECT_EQ(wheel.radius, 12.5f);
    EXPECT_EQ(wheel.motor_torque, 12.5f);
}

TEST_F(PhysicsTest, ComponentsEnabledBeforeThePhysicsWorldJoinItWhenItIsMade) {
    attached.clear();
    // From here until with_physics() the ground and the ball are built with no physics world to
    // join.
    physics.reset();  // as if the scene came first
    ground();
    GameObject& b = ball("Ball", {0, 3, 0});
    with_physics();
    steps(100);
    // The 2.5 m drop takes about 0.7 s of the 2 s. Resting at its radius shows that both joined:
    // without its body the ball would still be at 3, without the ground far below 0.
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
}

// Scenery is synced to Bullet only when it or something above it moved:
// every way of moving it, at any depth (here five objects down), must
// still reach the next step's rays, and scenery nobody moved stays put.
TEST_F(PhysicsTest, SceneryMovedAtAnyDepthIsWhereTheNextStepLooks) {
    // One way of moving the box, directly or through something above it, and where the box's
    // centre must then be in the world.
    struct Move {
        const char* what;
        void (*apply)(GameObject& top, GameObject& near, GameObject& box, GameObject& elsewhere);
        glm::vec3 expected_centre;
    };
    const Move moves[] = {
        {"nothing", [](GameObject&, GameObject&, GameObject&, GameObject&) {}, {0, 0, 0}},
        {"the top object",
         [](GameObject& top, GameObject&, GameObject&, GameObject&) {
             top.transform().set_local_position({6, 0, 0});
         },
         {6, 0, 0}},
        {"the top object turned",
         [](GameObject& top, GameObject&, GameObject& box, GameObject&) {
             box.transform().set_local_position({3, 0, 0});  // 3 m out along the top's x
             // A quarter turn about y carries +x to -z, so the box at (3, 0, 0) under the top ends
             // at (0, 0, -3).
             top.transform().set_local_rotation(
                 glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
         },
         {0, 0, -3}},
        {"its parent's world pose",
         [](GameObject&, GameObject& near, GameObject&, GameObject&) {
             near.transform().set_world_pose({0, 0, 5}, glm::quat(1, 0, 0, 0));
         },
         {0, 0, 5}},
        {"a new parent",
         [](GameObject&, GameObject&, GameObject& box, GameObject& elsewhere) {
             // With false the box keeps its local pose, which is zero, and so lands on its new
             // parent at x = -6. Had it kept its world pose it would have stayed at the origin.
             box.transform().set_parent(&elsewhere.transform(), false);
         },
         {-6, 0, 0}},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        world().destroy_all();
        GameObject* above = &world().create("Top");
        // Bound to the object and not to the pointer, so it still means Top after the loop moves
        // above down the chain.
        GameObject& top = *above;
        for (int depth = 0; depth < 3; ++depth) {
            above = &world().create("Level", above);
        }
        GameObject& near = *above;
        GameObject& box = world().create("Box", &near);
        box.add_component<engine::BoxCollider>().size = {1, 1, 1};
        GameObject& elsewhere = world().create("Elsewhere");
        elsewhere.transform().set_local_position({-6, 0, 0});
        // Bullet must already hold the box at its old place, so that the move below is a change it
        // has to be told of.
        steps(2);

        m.apply(top, near, box, elsewhere);
        steps(1);
        const glm::vec3 c = m.expected_centre;
        engine::RaycastHit hit;
        // The ray comes down from 10 m above the expected centre, and the top of the 1 m cube is
        // half a metre above that centre.
        ASSERT_TRUE(physics->raycast(c + glm::vec3(0, 10, 0), {0, -1, 0}, 20.0f, &hit));
        EXPECT_EQ(&hit.collider->game_object(), &box);
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
        // Every move takes the box at least 3 m away, and it is only 1 m wide, so nothing solid
        // may be left at the origin. The unmoved case is left out because its box is still there.
        if (c != glm::vec3(0)) {
            EXPECT_FALSE(
                physics->raycast({0, 10, 0}, {0, -1, 0}, 20.0f));  // gone from the old place
        }
    }
}

}  // namespace
}  // namespace physics_test
