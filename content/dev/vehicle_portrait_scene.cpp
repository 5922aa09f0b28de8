// "VehiclePortrait": the garage's chosen vehicle ("Vehicle", 1 ... 7; the
// first when unset) alone on flat ground, seen from ahead and to its left,
// for pictures of each vehicle: `gravelmoor --scene VehiclePortrait
// --frames 90 --screenshot FILE` with "Vehicle" set in the store.
#include <cstdint>
#include <memory>

#include "content/content_parts.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "engine/app/services.h"
#include "engine/core/world.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/store/progress_store.h"

namespace content {

namespace {

constexpr float k_ground_size = 60.0f;  // metres, square
// Must divide k_ground_size exactly: the cell count is truncated, so 25 would give 2 cells and a
// collider ending at +20 while the drawn slab reaches +30.
constexpr float k_ground_cell = 10.0f;
// About 7.5 m from k_look_at and 1 m above it, so the view tilts slightly down.
constexpr glm::vec3 k_camera_at{-4.4f, 1.6f, 5.6f};
constexpr glm::vec3 k_look_at{0.0f, 0.6f, -0.4f};
constexpr engine::Color k_ground{0.46f, 0.44f, 0.40f, 1.0f};

// Builds ground, vehicle, camera and light in one pass; only the vehicle depends on the store.
void build_vehicle_portrait(engine::World& world) {
    {
        auto grid = std::make_shared<engine::TriangleMesh>();
        // 60 / 10 = 6 cells a side, hence 7 x 7 vertices and 72 triangles.
        const int n = static_cast<int>(k_ground_size / k_ground_cell);
        for (int j = 0; j <= n; ++j) {
            for (int i = 0; i <= n; ++i) {
                grid->vertices.emplace_back(
                    -0.5f * k_ground_size + k_ground_cell * static_cast<float>(i), 0.0f,
                    -0.5f * k_ground_size + k_ground_cell * static_cast<float>(j));
            }
        }
        // Vertices lie row by row along x, n + 1 to a row: at(2, 1) is 1 * 7 + 2 = 9.
        const auto at = [n](int i, int j) { return static_cast<std::uint32_t>(j * (n + 1) + i); };
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                // Both triangles are wound so their faces look up (+y); keep the order when
                // changing the grid.
                grid->indices.insert(grid->indices.end(),
                                     {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                      at(i + 1, j + 1), at(i + 1, j)});
            }
        }
        engine::GameObject& ground = world.create("Ground");
        ground.add_component<engine::MeshCollider>().mesh = grid;
        engine::GameObject& slab = world.create("Slab", &ground);
        // The slab is 1 m thick, so its centre half a metre down brings its top level with the
        // collider at y = 0. It is only drawn and has no collider.
        slab.transform().set_local_position({0.0f, -0.5f, 0.0f});
        slab.transform().set_local_scale({k_ground_size, 1.0f, k_ground_size});
        auto& m = slab.add_component<engine::MeshRenderer>();
        m.shape = engine::MeshShape::box;
        m.material.color = k_ground;
    }

    // The stored number counts from 1 and the table from 0: 3 picks index 2, while 0 or a number
    // past the count leaves the first vehicle.
    std::size_t chosen = 0;
    if (const engine::ProgressStore* store = engine::services().store) {
        const int number = store->get_int("Vehicle");
        if (number >= 1 && number <= k_vehicle_count) {
            chosen = static_cast<std::size_t>(number - 1);
        }
    }
    // When no vehicle comes back, the rest of the scene is still built.
    if (engine::GameObject* vehicle =
            engine::resources().instantiate(world, k_vehicles[chosen].template_name)) {
        vehicle->transform().set_local_position({0.0f, 1.0f, 0.0f});
    }

    engine::GameObject& cam = world.create("Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_local_position(k_camera_at);
    cam.transform().look_at(k_look_at);
    cam.add_component<engine::Camera>();

    engine::GameObject& sun = world.create("Sun");
    // The yaw of 150 degrees turns +z to point back towards -z and a little to +x, much as the
    // camera looks, so the light falls on the sides in view.
    sun.transform().set_local_euler_angles({45.0f, 150.0f, 0.0f});
    auto& light = sun.add_component<engine::Light>();
    light.type = engine::Light::Type::directional;
    light.shadows = true;
    world.create("Environment").add_component<engine::Environment>();
}
}  // namespace

void add_vehicle_portrait_scene(engine::SceneCatalogue& scenes) {
    scenes.add("VehiclePortrait", build_vehicle_portrait);
}

}  // namespace content
