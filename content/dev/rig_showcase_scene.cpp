// "RigShowcase": the seven vehicles side by side on flat ground, to watch
// their suspension rigs work. Load it with `gravelmoor --scene RigShowcase`.
//
//   - the main camera (OffroadCameraController) orbits the chosen vehicle
//     (drag with the right mouse button, scroll to zoom); C steps through
//     three fixed viewpoints around it, F frees the orbit again, R circles;
//   - it begins with the garage's vehicle ("Vehicle"), and number keys 1 to
//     7 choose the vehicle the camera looks at, the
//     keyboard drives (arrows or WASD, space brakes) and the rig's tuning
//     panel shows for;
//   - two picture-in-picture cameras: one swaying (rotateCamera), one
//     turning over the first seconds of the run (lerpcamera);
//   - a walker figure (StickManController) on its default keys: the arrows
//     walk and turn it (they drive the chosen vehicle as well; WASD drives
//     the vehicle alone), right shift slows it.
#include <cstdint>
#include <memory>

#include "content/content_parts.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "engine/animation/animation_controller.h"
#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"
#include "game/vehicle/lerpcamera.h"
#include "game/vehicle/offroad_camera_controller.h"
#include "game/vehicle/rig_showcase_selector.h"
#include "game/vehicle/rotate_camera.h"
#include "game/vehicle/stick_man_controller.h"

namespace content {

namespace {

constexpr const char* k_scene_name = "RigShowcase";
constexpr float k_ground_size = 200.0f;  // metres, square, centred on the line-up
constexpr float k_ground_cell = 10.0f;
constexpr float k_spacing = 6.0f;         // metres between the vehicles' middles
constexpr float k_vehicle_height = 1.0f;  // drop-in height of the vehicles' origins
constexpr glm::vec3 k_walker_start{0.0f, 0.0f, -9.0f};
// The line-up faces -z, toward where the orbit camera starts (behind and to
// the left of its target along +z), so it opens on the chosen vehicle's
// front.
constexpr float k_vehicle_heading = 180.0f;
constexpr float k_walker_mass = 70.0f;  // kilograms
constexpr engine::Color k_ground{0.46f, 0.44f, 0.40f, 1.0f};
constexpr engine::Color k_skin{0.93f, 0.78f, 0.62f, 1.0f};
constexpr engine::Color k_shirt{0.18f, 0.42f, 0.72f, 1.0f};
constexpr engine::Color k_trousers{0.20f, 0.20f, 0.24f, 1.0f};

engine::MeshRenderer& mesh(engine::GameObject& o, engine::MeshShape shape, engine::Color color) {
    auto& m = o.add_component<engine::MeshRenderer>();
    m.shape = shape;
    m.material.color = color;
    return m;
}

// A flat grid of triangles facing up, centred on the origin: a wheel's ray
// test against one huge face is imprecise enough to drop it through.
engine::TriangleMeshPtr flat_grid(float size, float cell) {
    auto grid = std::make_shared<engine::TriangleMesh>();
    const int n = static_cast<int>(size / cell);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            grid->vertices.emplace_back(-0.5f * size + cell * static_cast<float>(i), 0.0f,
                                        -0.5f * size + cell * static_cast<float>(j));
        }
    }
    const auto at = [n](int i, int j) { return static_cast<std::uint32_t>(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            grid->indices.insert(grid->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1),
                                                       at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    return grid;
}

engine::GameObject& marker(engine::World& world, const char* name, glm::vec3 at,
                           glm::vec3 euler = glm::vec3(0.0f)) {
    engine::GameObject& o = world.create(name);
    o.transform().set_local_position(at);
    o.transform().set_local_euler_angles(euler);
    return o;
}

engine::Camera& camera(engine::GameObject& o, int depth, engine::Rect viewport) {
    auto& c = o.add_component<engine::Camera>();
    c.depth = depth;
    c.viewport = viewport;
    return c;
}

// A limb hanging from a pivot (shoulder or hip), swung by the animation.
engine::Transform& limb(engine::World& world, engine::GameObject& parent, const char* name,
                        glm::vec3 pivot, glm::vec3 size, engine::Color color) {
    engine::GameObject& joint = world.create(name, &parent);
    joint.transform().set_local_position(pivot);
    engine::GameObject& shape = world.create("Mesh", &joint);
    shape.transform().set_local_position({0.0f, -0.5f * size.y, 0.0f});
    shape.transform().set_local_scale(size);
    mesh(shape, engine::MeshShape::box, color);
    return joint.transform();
}

void build_walker(engine::World& world) {
    engine::GameObject& walker = world.create("Walker");
    walker.transform().set_local_position(k_walker_start + glm::vec3(0.0f, 0.02f, 0.0f));
    auto& body = walker.add_component<engine::Rigidbody>();
    body.set_mass(k_walker_mass);
    // All spin lost each step: contacts under its soles must not set it
    // turning or tipping; only its controller turns it.
    body.set_angular_drag(1.0f);
    // Its weight at its feet: the velocity it is given every frame must not
    // tip it over through the friction under its soles.
    body.set_center_of_mass({0.0f, 0.05f, 0.0f});
    engine::GameObject& collider = world.create("Collider", &walker);
    collider.transform().set_local_position({0.0f, 0.9f, 0.0f});
    collider.add_component<engine::BoxCollider>().size = {0.6f, 1.8f, 0.4f};

    engine::GameObject& figure = world.create("Figure", &walker);
    engine::GameObject& torso = world.create("Torso", &figure);
    torso.transform().set_local_position({0.0f, 1.25f, 0.0f});
    torso.transform().set_local_scale({0.46f, 0.62f, 0.24f});
    mesh(torso, engine::MeshShape::box, k_shirt);
    engine::GameObject& head = world.create("Head", &figure);
    head.transform().set_local_position({0.0f, 1.72f, 0.0f});
    head.transform().set_local_scale(glm::vec3(0.26f));
    mesh(head, engine::MeshShape::sphere, k_skin);

    auto& animation = walker.add_component<engine::AnimationController>();
    animation.cycles_per_unit = 0.55f;
    const glm::vec3 swing{1.0f, 0.0f, 0.0f};
    animation.add_limb(
        limb(world, figure, "Leg L", {-0.12f, 0.94f, 0.0f}, {0.15f, 0.92f, 0.16f}, k_trousers),
        swing, 30.0f, 0.0f);
    animation.add_limb(
        limb(world, figure, "Leg R", {0.12f, 0.94f, 0.0f}, {0.15f, 0.92f, 0.16f}, k_trousers),
        swing, 30.0f, 0.5f);
    animation.add_limb(
        limb(world, figure, "Arm L", {-0.3f, 1.52f, 0.0f}, {0.11f, 0.62f, 0.11f}, k_shirt), swing,
        25.0f, 0.5f);
    animation.add_limb(
        limb(world, figure, "Arm R", {0.3f, 1.52f, 0.0f}, {0.11f, 0.62f, 0.11f}, k_shirt), swing,
        25.0f, 0.0f);

    auto& walk = walker.add_component<game::StickManController>();
    walk.Physic = body;
    walk.Animation = animation;
}

void build_rig_showcase(engine::World& world) {
    {
        engine::GameObject& ground = world.create("Ground");
        ground.add_component<engine::MeshCollider>().mesh = flat_grid(k_ground_size, k_ground_cell);
        engine::GameObject& slab = world.create("Slab", &ground);
        slab.transform().set_local_position({0.0f, -0.5f, 0.0f});
        slab.transform().set_local_scale({k_ground_size, 1.0f, k_ground_size});
        mesh(slab, engine::MeshShape::box, k_ground);
    }

    auto& selector = world.create("Showcase").add_component<game::RigShowcaseSelector>();
    for (std::size_t i = 0; i < k_vehicles.size(); ++i) {
        const float x =
            (static_cast<float>(i) - 0.5f * static_cast<float>(k_vehicle_count - 1)) * k_spacing;
        engine::GameObject* vehicle =
            engine::resources().instantiate(world, k_vehicles[i].template_name);
        if (vehicle) {
            vehicle->transform().set_local_position({x, k_vehicle_height, 0.0f});
            vehicle->transform().set_local_euler_angles({0.0f, k_vehicle_heading, 0.0f});
            selector.vehicles.emplace_back(vehicle);
        }
    }
    build_walker(world);

    // The orbit camera's fixed viewpoints, around the chosen vehicle (which
    // faces -z): ahead and a little to its right, low in the gap on its left
    // (to see the rig under the body), and high behind it.
    engine::GameObject& viewpoints = marker(world, "Viewpoints", {});
    selector.viewpoints = viewpoints.transform();
    engine::GameObject& point1 = world.create("Point1", &viewpoints);
    point1.transform().set_local_position({-2.3f, 1.9f, -6.6f});
    engine::GameObject& point2 = world.create("Point2", &viewpoints);
    point2.transform().set_local_position({2.2f, 0.6f, -1.2f});
    engine::GameObject& point3 = world.create("Point3", &viewpoints);
    point3.transform().set_local_position({0.0f, 6.0f, 11.0f});
    {
        engine::GameObject& cam = world.create("Main Camera");
        cam.set_tag("MainCamera");
        camera(cam, 0, {0.0f, 0.0f, 1.0f, 1.0f});
        auto& orbit = cam.add_component<game::OffroadCameraController>();
        if (!selector.vehicles.empty()) {
            orbit.Target = selector.vehicles.front()->transform();
        }
        orbit.Point1 = point1.transform();
        orbit.Point2 = point2.transform();
        orbit.Point3 = point3.transform();
        selector.orbit = orbit;
    }
    // Picture in picture, bottom right: a swaying view of the line-up and a
    // view that turns from one anchor to the other over the run's first
    // seconds.
    {
        engine::GameObject& cam =
            marker(world, "Sway Camera", {14.0f, 2.5f, -12.0f}, {0.0f, 310.0f, 0.0f});
        camera(cam, 1, {0.74f, 0.02f, 0.24f, 0.24f});
        auto& sway = cam.add_component<game::rotateCamera>();
        sway.turnSpeed = 20.0f;
        sway.maxCount = 120;
    }
    {
        engine::GameObject& from = marker(world, "Lerp From", {}, {25.0f, -30.0f, 0.0f});
        engine::GameObject& to = marker(world, "Lerp To", {}, {12.0f, 25.0f, 0.0f});
        engine::GameObject& cam = marker(world, "Lerp Camera", {-6.0f, 6.0f, -16.0f});
        cam.transform().set_local_rotation(from.transform().local_rotation());
        camera(cam, 2, {0.74f, 0.28f, 0.24f, 0.24f});
        auto& turn = cam.add_component<game::lerpcamera>();
        turn.from = from.transform();
        turn.to = to.transform();
    }

    {
        engine::GameObject& sun = marker(world, "Sun", {}, {50.0f, -30.0f, 0.0f});
        auto& light = sun.add_component<engine::Light>();
        light.type = engine::Light::Type::directional;
        light.shadows = true;
    }
    world.create("Environment").add_component<engine::Environment>();
}
}  // namespace

void add_rig_showcase_scene(engine::SceneCatalogue& scenes) {
    scenes.add(k_scene_name, build_rig_showcase);
}

}  // namespace content
