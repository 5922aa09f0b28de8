// "PropsShowcase": the level props on their own. Load it with
// `gravelmoor --scene PropsShowcase` or a script's `load PropsShowcase`.
//
//   - a Lift at the world origin (0, 0, 0), LiftHeight 2, raised and
//     lowered by the panel's buttons or by the pressure plate at (0, 0, -8);
//   - a ShakingPlatform at (5, 0, 0): ShakingSpeed 1, ShakingHeight 1,
//     PhaseOffset 0.5, started and stopped by the panel's buttons;
//   - a patch of imprintable snow at x = -12, z = 0 ... 40, with an
//     ImprintManager (Refill on, so tracks fill back in), and the truck at
//     its near end facing +z to drive over it.
// The floor's top is at y = -0.2, so both platforms stand a little proud
// of it at rest.
#include <cmath>
#include <memory>

#include "content/content_parts.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/compute_shader.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/store/progress_store.h"
#include "game/dev/props_showcase_panel.h"
#include "game/props/imprint_manager.h"
#include "game/props/lift.h"
#include "game/props/pressure_plate.h"
#include "game/props/shaking_platform.h"
#include "game/vehicle/smooth_follow_c_sharp.h"

namespace content {

namespace {

constexpr const char* k_scene = "PropsShowcase";
constexpr float k_floor_top = -0.2f;
constexpr float k_snow_x = -12.0f;
constexpr float k_snow_width = 12.0f;
constexpr float k_snow_length = 40.0f;
constexpr float k_snow_cell = 0.25f;

engine::GameObject& box(engine::World& w, const char* name, glm::vec3 at, glm::vec3 size,
                        engine::Color color, bool solid) {
    engine::GameObject& o = w.create(name);
    o.transform().set_local_position(at);
    o.transform().set_local_scale(size);
    auto& m = o.add_component<engine::MeshRenderer>();
    m.material.color = color;
    if (solid) {
        o.add_component<engine::BoxCollider>();
    }
    return o;
}

engine::TriangleMeshPtr floor_mesh(float half) {
    auto mesh = std::make_shared<engine::TriangleMesh>();
    constexpr int n = 12;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            mesh->vertices.emplace_back(-half + 2.0f * half * static_cast<float>(i) / n, 0.0f,
                                        -half + 2.0f * half * static_cast<float>(j) / n);
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const auto at = [](int x, int y) {
                return static_cast<std::uint32_t>(y * (n + 1) + x);
            };
            mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1),
                                                       at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    return mesh;
}

void build(engine::World& w) {
    if (engine::ProgressStore* store = engine::services().store;
        store && store->get_int("Vehicle") == 0) {
        store->set_int("Vehicle", 1);
    }
    auto& env = w.create("Environment").add_component<engine::Environment>();
    env.ambient = {0.45f, 0.47f, 0.52f, 1.0f};
    auto& sun = w.create("Sun");
    sun.transform().set_local_euler_angles({50.0f, 30.0f, 0.0f});
    sun.add_component<engine::Light>().shadows = true;

    // The floor; under the snow patch it is only a collider, so the snow's
    // own surface shows.
    engine::GameObject& floor = w.create("Floor");
    floor.transform().set_local_position({0.0f, k_floor_top, 10.0f});
    floor.add_component<engine::MeshCollider>().mesh = floor_mesh(60.0f);
    box(w, "Floor Surface", {7.0f, k_floor_top - 0.5f, 10.0f}, {26.0f, 1.0f, 120.0f},
        {0.45f, 0.42f, 0.36f, 1.0f}, false);
    box(w, "Verge", {k_snow_x - 20.0f, k_floor_top - 0.5f, 10.0f}, {28.0f, 1.0f, 120.0f},
        {0.45f, 0.42f, 0.36f, 1.0f}, false);

    // The lift, its top 0.2 above the floor at rest.
    engine::GameObject& lift_object =
        box(w, "Lift", {0.0f, 0.0f, 0.0f}, {4.0f, 0.4f, 4.0f}, {0.55f, 0.55f, 0.6f, 1.0f}, true);
    lift_object.add_component<engine::Rigidbody>().set_kinematic(true);
    auto& lift = lift_object.add_component<game::Lift>();
    lift.LiftHeight = 2.0f;
    {
        engine::GameObject& plate = w.create("Lift Plate");
        plate.transform().set_local_position({0.0f, k_floor_top, -8.0f});
        auto& trigger = plate.add_component<engine::BoxCollider>();
        trigger.is_trigger = true;
        trigger.size = {4.0f, 2.0f, 2.0f};
        trigger.center = {0.0f, 1.0f, 0.0f};
        auto& m = w.create("Plate Top", &plate).add_component<engine::MeshRenderer>();
        m.game_object().transform().set_local_scale({3.0f, 0.05f, 2.0f});
        m.material.color = {0.95f, 0.75f, 0.05f, 1.0f};
        plate.add_component<game::PressurePlate>().onPressed.add_listener(&lift,
                                                                          &game::Lift::LiftUp);
    }

    engine::GameObject& platform_object = box(w, "Shaking Platform", {5.0f, 0.0f, 0.0f},
                                              {3.0f, 0.4f, 3.0f}, {0.5f, 0.42f, 0.3f, 1.0f}, true);
    platform_object.add_component<engine::Rigidbody>().set_kinematic(true);
    auto& platform = platform_object.add_component<game::ShakingPlatform>();
    platform.ShakingSpeed = 1.0f;
    platform.ShakingHeight = 1.0f;
    platform.PhaseOffset = 0.5f;

    // Imprintable snow: a fine flat grid drawn with the imprintable ground
    // shader, and an orthographic camera under it looking up.
    {
        auto grid = std::make_shared<engine::Heightfield>();
        grid->columns = static_cast<int>(std::lround(k_snow_width / k_snow_cell)) + 1;
        grid->rows = static_cast<int>(std::lround(k_snow_length / k_snow_cell)) + 1;
        grid->cell_size = k_snow_cell;
        grid->heights.assign(static_cast<std::size_t>(grid->columns * grid->rows), 0.0f);
        engine::GameObject& patch = w.create("Snow Patch");
        patch.transform().set_local_position({k_snow_x, k_floor_top, k_snow_length * 0.5f});
        engine::GameObject& surface = w.create("Snow", &patch);
        surface.transform().set_local_position({-k_snow_width * 0.5f, 0.0f, -k_snow_length * 0.5f});
        auto& ground = surface.add_component<engine::MeshRenderer>();
        ground.shape = engine::MeshShape::heightfield;
        ground.heightfield = grid;
        ground.material.shader = "Custom/ImprintableGround";
        ground.material.imprintable = true;
        ground.material.color = {0.94f, 0.96f, 0.99f, 1.0f};
        engine::GameObject& eye = w.create("Imprint Camera", &patch);
        eye.transform().set_local_position({0.0f, -0.5f, 0.0f});
        eye.transform().set_local_euler_angles({-90.0f, 0.0f, 0.0f});
        auto& camera = eye.add_component<engine::Camera>();
        camera.projection = engine::Camera::Projection::orthographic;
        camera.orthographic_size = k_snow_length * 0.5f;
        camera.near_clip = 0.5f;
        camera.far_clip = 0.75f;
        camera.clear = engine::Camera::Clear::depth_only;  // the refill keeps the memory
        camera.depth = -10;
        auto& imprint = patch.add_component<game::ImprintManager>();
        imprint.RenderSize_X = 64;
        imprint.RenderSize_Y = 208;
        imprint.Refill = true;
        imprint.ComputeShader = engine::ComputeShader::load("ImprintRefill");
        imprint.OrthographicCamera = camera;
        imprint.GroundRenderer = ground;
    }

    engine::GameObject* truck = engine::resources().instantiate(w, k_vehicles[0].template_name);
    if (truck) {
        truck->transform().set_local_position({k_snow_x, k_floor_top + 1.0f, -6.0f});
    }
    engine::GameObject& cam = w.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_local_position({-4.0f, 6.0f, -16.0f});
    cam.transform().look_at({-2.0f, 0.0f, 4.0f});
    cam.add_component<engine::Camera>();
    if (truck) {
        auto& follow = cam.add_component<game::SmoothFollowCSharp>();
        follow.distance = 8.0f;
        follow.height = 5.0f;
        for (int i = 0; i < k_vehicle_count; ++i) {
            follow.vehicles.emplace_back(truck->transform());
        }
        follow.set_enabled(false);  // a fixed view of all three props until the player drives
    }

    auto& panel = w.create("Props Panel").add_component<game::PropsShowcasePanel>();
    panel.lift = lift;
    panel.platform = platform;
}
}  // namespace

void add_props_showcase_scene(engine::SceneCatalogue& scenes) {
    scenes.add(k_scene, build);
}

}  // namespace content
