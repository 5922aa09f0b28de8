// Bodies and colliders in the physics world, stepped in simulated time.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_fixture.h"
#include "engine/physics/terrain_collider.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Rigidbody;

engine::TriangleMeshPtr flat_square(float half) {
    auto m = std::make_shared<engine::TriangleMesh>();
    m->vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
    // Both triangles are wound so that their normals point to +y, the side the bodies land on.
    m->indices = {0, 2, 1, 0, 3, 2};
    return m;
}

engine::HeightfieldPtr flat_grid(float height) {
    auto h = std::make_shared<engine::Heightfield>();
    h->columns = 9;
    h->rows = 9;
    h->cell_size = 2.0f;
    // Nine by nine posts make 81 heights and eight cells a side; at 2 m a cell the grid is 16 m
    // wide.
    h->heights.assign(81, height);
    return h;
}

// Every shape comes to rest on every kind of ground at the height its
// geometry says.
TEST_F(PhysicsTest, ShapesComeToRestOnEachKindOfGround) {
    struct Ground {
        const char* name;
        std::function<void(PhysicsTest&)> make;
    };
    struct Body {
        const char* name;
        std::function<void(GameObject&)> add;
        float rest_height;  // of the object's origin above the ground
    };
    const std::vector<Ground> grounds = {
        {"box", [](PhysicsTest& t) { t.ground(); }},
        {"mesh",
         [](PhysicsTest& t) {
             t.world().create("Ground").add_component<engine::MeshCollider>().mesh =
                 flat_square(20);
         }},
        {"terrain",
         [](PhysicsTest& t) {
             // Corner at the origin: centre the 16 m grid under the body.
             GameObject& g = t.world().create("Ground");
             g.transform().set_local_position({-8.0f, 0.0f, -8.0f});
             g.add_component<engine::TerrainCollider>().heightfield = flat_grid(0.0f);
         }},
    };
    const std::vector<Body> bodies = {
        {"sphere", [](GameObject& o) { o.add_component<engine::SphereCollider>().radius = 0.4f; },
         0.4f},
        {"box",
         [](GameObject& o) {
             o.add_component<engine::BoxCollider>().size = {1, 0.6f, 1};
         },
         0.3f},
        {"capsule",
         [](GameObject& o) {
             // Lying along x: a standing capsule balances on a point.
             auto& c = o.add_component<engine::CapsuleCollider>();
             c.radius = 0.25f;
             c.height = 1.5f;
             c.direction = engine::CapsuleCollider::Axis::x;
         },
         0.25f},
        {"scaled box",
         [](GameObject& o) {
             o.transform().set_local_scale({2, 2, 2});
             o.add_component<engine::BoxCollider>().size = {1, 0.5f, 1};
         },
         0.5f},
        {"offset sphere",
         [](GameObject& o) {
             auto& s = o.add_component<engine::SphereCollider>();
             s.radius = 0.5f;
             s.center = {0, -0.5f, 0};
         },
         1.0f},
    };
    for (const Ground& g : grounds) {
        for (const Body& b : bodies) {
            SCOPED_TRACE(std::string(b.name) + " on " + g.name);
            g.make(*this);
            GameObject& o = world().create("Body");
            o.transform().set_local_position({0.0f, 2.0f, 0.0f});
            b.add(o);
            o.add_component<Rigidbody>().set_angular_drag(0.5f);
            steps(150);
            EXPECT_NEAR(o.transform().position().y, b.rest_height, 0.03f);
            EXPECT_LT(glm::length(o.get_component<Rigidbody>()->velocity()), 0.05f);
            world().destroy_all();
        }
    }
    EXPECT_EQ(error_lines(), 0);
}

TEST_F(PhysicsTest, FallsUnderGravityAndWritesItsPoseIntoTheTransform) {
    GameObject& b = ball("Ball", {0, 10, 0});
    constexpr int k_steps = 50;  // one second
    steps(k_steps);
    // Each step adds g dt to the speed and then moves by it, so after n steps
    // the ball has fallen g dt^2 n (n + 1) / 2: 5.003 m, where one step
    // fewer or more is 0.2 m away (a tolerance near that could not tell).
    constexpr float dt = static_cast<float>(engine::Time::k_fixed_step);
    const float fall = engine::PhysicsWorld::k_gravity * dt * dt * k_steps * (k_steps + 1) / 2.0f;
    EXPECT_NEAR(b.transform().position().y, 10.0f - fall, 0.01f);
    EXPECT_NEAR(b.get_component<Rigidbody>()->velocity().y, -engine::PhysicsWorld::k_gravity,
                0.05f);
}

TEST_F(PhysicsTest, VelocitySetBeforeJoiningIsKeptAndGravityCanBeOff) {
    GameObject& b = ball("Ball", {0, 5, 0});
    auto& rb = *b.get_component<Rigidbody>();
    rb.set_use_gravity(false);
    // No step has run yet, so these values are set on the component before its body is in the
    // physics world and have to be handed over when it joins.
    rb.set_velocity({2, 0, -1});
    rb.set_angular_velocity({0, 3, 0});
    EXPECT_EQ(rb.velocity(), glm::vec3(2, 0, -1));  // held until the body exists
    steps(50);
    EXPECT_NEAR(b.transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(b.transform().position().y, 5.0f, 1e-3f);
    EXPECT_NEAR(b.transform().position().z, -1.0f, 1e-3f);
    // Bullet damps by the factor (1 - drag) raised to the elapsed seconds; the exponent 1.0 is the
    // one second just simulated.
    EXPECT_NEAR(rb.angular_velocity().y, 3.0f * std::pow(1.0f - rb.angular_drag(), 1.0f), 0.05f);
    rb.set_velocity({0, 0, 4});
    steps(25);
    // From z = -1, half a second at 4 m/s adds 2 and ends at 1.
    EXPECT_NEAR(b.transform().position().z, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject& b = ball("Ball", {0, 5, 0});
    b.get_component<Rigidbody>()->set_use_gravity(false);
    b.get_component<Rigidbody>()->set_velocity({1, 0, 0});
    steps(10);
    b.transform().set_position({50, 7, 3});
    steps(10);
    // Ten steps at 1 m/s add 0.2 m to the new x of 50. The jump itself must not count as motion:
    // nearly 50 m within one 0.02 s step would read as about 2500 m/s.
    EXPECT_NEAR(b.transform().position().x, 50.2f, 1e-3f);
    EXPECT_NEAR(b.transform().position().y, 7.0f, 1e-3f);
    EXPECT_NEAR(b.get_component<Rigidbody>()->velocity().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    ground();
    GameObject& pusher = world().create("Pusher");
    pusher.transform().set_local_position({-3, 0.5f, 0});
    pusher.add_component<engine::BoxCollider>();
    auto& kin = pusher.add_component<Rigidbody>();
    kin.set_kinematic(true);
    GameObject& b = ball("Ball", {0, 0.5f, 0});
    steps(5);
    for (int i = 0; i < 100; ++i) {
        pusher.transform().translate({0.04f, 0.0f, 0.0f});  // 2 m/s
        steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);  // not moved by anything
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(kin.velocity().x, 2.0f, 0.05f);
    EXPECT_GT(b.transform().position().x, 1.5f);  // shoved ahead of it
}

TEST_F(PhysicsTest, CentreOfMassDefaultsToTheCollidersCentroidAndCanBeMoved) {
    ground();
    GameObject& o = world().create("Block");
    o.transform().set_local_position({0, 0.5f, 0});
    o.add_component<engine::BoxCollider>();  // 1 m3 at the origin
    GameObject& weight = world().create("Weight", &o);
    weight.transform().set_local_position({2, 0, 0});
    weight.add_component<engine::BoxCollider>().size = {1, 1, 3};  // 3 m3 at x = 2
    auto& rb = o.add_component<Rigidbody>();
    steps(1);
    EXPECT_NEAR(rb.center_of_mass().x, 1.5f, 1e-4f);
    EXPECT_NEAR(rb.center_of_mass().y, 0.0f, 1e-4f);

    // Setting it does not move the object; it moves the point it balances on.
    const glm::vec3 before = o.transform().position();
    rb.set_center_of_mass({0, -0.4f, 0});
    steps(1);
    EXPECT_NEAR(glm::length(o.transform().position() - before), 0.0f, 0.02f);
    EXPECT_EQ(rb.center_of_mass(), glm::vec3(0, -0.4f, 0));
    EXPECT_NEAR(rb.world_center_of_mass().y, o.transform().position().y - 0.4f, 1e-4f);
}

TEST_F(PhysicsTest, ABlockTipsOverOnlyWhenItsCentreOfMassIsOutsideItsFootprint) {
    for (const float com_x : {0.0f, 0.8f}) {
        SCOPED_TRACE(com_x);
        ground();
        GameObject& o = world().create("Block");
        o.transform().set_local_position({0, 1.0f, 0});
        o.add_component<engine::BoxCollider>().size = {1, 2, 1};
        auto& rb = o.add_component<Rigidbody>();
        rb.set_center_of_mass({com_x, 0, 0});
        steps(150);
        if (com_x == 0.0f) {
            EXPECT_GT(o.transform().up().y, 0.999f);
        } else {
            EXPECT_LT(o.transform().up().y, 0.5f);
            EXPECT_GT(o.transform().up().x, 0.5f);  // fell toward the heavy side
        }
        world().destroy_all();
    }
}

TEST_F(PhysicsTest, HidingTheSupportLetsABodyFallAndShowingItAgainRebuildsIt) {
    GameObject& g = ground();
    GameObject& b = ball("Ball", {0, 0.5f, 0});
    steps(20);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
    // The ball is at rest by now and nothing touches it when the ground goes, so losing the
    // support has to be enough to set it falling.
    g.set_active(false);
    steps(25);
    // Half a second of free fall is about 1.2 m, which takes the ball from 0.5 to roughly -0.7.
    EXPECT_LT(b.transform().position().y, -0.5f);
    b.transform().set_position({0, 3, 0});
    // A teleport keeps the velocity, so without this the ball would carry its falling speed of
    // nearly 5 m/s into the new drop.
    b.get_component<Rigidbody>()->set_velocity({0, 0, 0});
    g.set_active(true);
    steps(100);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, DestroyingBodiesAndCollidersMidContactIsSafe) {
    ground();
    GameObject& a = ball("A", {0, 0.5f, 0});
    GameObject& b = ball("B", {0, 1.5f, 0});
    // C's box becomes part of B's body, so destroying C changes the shape of a body that is
    // resting on A at that moment.
    GameObject& c = world().create("C", &b);
    c.add_component<engine::BoxCollider>();
    steps(10);
    world().destroy(c);
    steps(2);
    world().destroy(a);
    // B needs about 0.45 s, or 23 steps, to fall the 1 m left by A, so 30 steps see it land.
    steps(30);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);  // fell onto the ground where A was
}

TEST_F(PhysicsTest, BadBodyAndShapeDataIsReportedAndLeavesTheRestWorking) {
    // A mass of zero is refused and the old one kept.
    GameObject& b = ball("Ball", {0, 3, 0}, 0.5f, 2.0f);
    b.get_component<Rigidbody>()->set_mass(0.0f);
    EXPECT_EQ(b.get_component<Rigidbody>()->mass(), 2.0f);
    EXPECT_TRUE(logged("Rigidbody: mass must be a positive number"));

    // Broken scenery collides with nothing, so the ball falls through it.
    auto bad_mesh = std::make_shared<engine::TriangleMesh>();
    bad_mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
    bad_mesh->indices = {0, 1, 2};
    world().create("BadMesh").add_component<engine::MeshCollider>().mesh = bad_mesh;
    auto bad_grid = std::make_shared<engine::Heightfield>();
    bad_grid->columns = 3;
    bad_grid->rows = 3;
    bad_grid->heights = {0, 0, 0};  // nine expected
    world().create("BadTerrain").add_component<engine::TerrainCollider>().heightfield = bad_grid;
    // A dynamic body cannot carry a triangle mesh: it is left out.
    GameObject& carrier = world().create("Carrier");
    carrier.transform().set_local_position({5, 3, 0});
    carrier.add_component<engine::MeshCollider>().mesh = flat_square(1);
    carrier.add_component<Rigidbody>();
    steps(50);
    EXPECT_TRUE(logged("MeshCollider on 'BadMesh' has index 2 but only 2 vertices"));
    EXPECT_TRUE(logged("TerrainCollider on 'BadTerrain' has no valid height grid"));
    EXPECT_TRUE(logged("MeshCollider on 'Carrier' cannot move with the dynamic body on 'Carrier'"));
    EXPECT_LT(b.transform().position().y, -1.0f);
    EXPECT_LT(carrier.transform().position().y, -1.0f);  // still simulated, without that shape
    EXPECT_EQ(error_lines(), 4);
}

// A pose or velocity that is not a number never gets into Bullet, and a
// body Bullet itself sends to infinity comes back to its last good pose.
TEST_F(PhysicsTest, ABodyIsNeverLeftAtAPoseThatIsNotANumber) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ground();
    GameObject& b = ball("Ball", {0, 0.5f, 0});
    GameObject& other = ball("Other", {3, 0.5f, 0});
    steps(20);
    const glm::vec3 good = b.transform().position();

    b.transform().set_local_position({inf, 0.0f, 0.0f});
    steps(1);
    EXPECT_TRUE(logged("Rigidbody on 'Ball' was moved to a pose that is not a number"));
    EXPECT_NEAR(glm::length(b.transform().position() - good), 0.0f, 0.01f);
    b.transform().set_local_rotation(glm::quat(nan, 0.0f, 0.0f, 0.0f));
    steps(1);
    EXPECT_TRUE(engine::math::is_finite(b.transform().rotation()));

    engine::log().clear_capture();
    Rigidbody& rb = *b.get_component<Rigidbody>();
    rb.set_velocity({nan, 0.0f, 0.0f});
    EXPECT_TRUE(logged("Rigidbody on 'Ball': a velocity that is not a number is refused"));
    EXPECT_TRUE(engine::math::is_finite(rb.velocity()));

    // Finite but beyond what a step can carry: Bullet's own arithmetic
    // overflows, and the body is put back at rest.
    engine::log().clear_capture();
    const glm::vec3 before = b.transform().position();
    rb.set_velocity({3e38f, 3e38f, 3e38f});
    rb.set_angular_velocity({3e38f, 3e38f, 3e38f});
    steps(1);
    EXPECT_TRUE(
        logged("Rigidbody on 'Ball' left a physics step at a pose or speed physics "
               "cannot hold"));
    EXPECT_NEAR(glm::length(b.transform().position() - before), 0.0f, 0.01f);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));
    steps(20);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.02f) << "it simulates on";
    EXPECT_NEAR(other.transform().position().y, 0.5f, 0.02f) << "its neighbour is untouched";
}

// An object scaled to nothing still simulates as a point, and its
// neighbours are not poisoned.
TEST_F(PhysicsTest, AZeroScaleLeavesTheBodyAndItsNeighboursFinite) {
    ground();
    GameObject& parent = world().create("Shrunk");
    parent.transform().set_local_scale(glm::vec3(0.0f));
    GameObject& b = ball("Ball", {0, 2, 0});
    b.transform().set_parent(&parent.transform(), false);
    GameObject& flat = ball("Flat", {2, 2, 0});
    flat.transform().set_local_scale(glm::vec3(0.0f));
    GameObject& other = ball("Other", {5, 0.5f, 0});
    steps(100);
    for (GameObject* o : {&b, &flat, &other}) {
        EXPECT_TRUE(engine::math::is_finite(o->transform().position())) << o->name();
        EXPECT_TRUE(engine::math::is_finite(o->get_component<Rigidbody>()->velocity()))
            << o->name();
    }
    EXPECT_NEAR(other.transform().position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test
