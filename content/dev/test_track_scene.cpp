// "TestTrack": the development ground for the truck and the chase camera.
// Load it with `gravelmoor --scene TestTrack` or a script's `load TestTrack`.
//
// Layout (x right, z forward; the truck starts at the origin facing +z):
//   - a flat ground 80 m wide and 1.3 km long, so the truck can reach its
//     top speed on the straight through x = 0, with 40 m of solid grass on
//     each side;
//   - a low red and white kerb round it all: the course's edge, with
//     nothing beyond; a vehicle that drives off and falls is put back on
//     the track (TestTrackKeeper);
//   - on the left lane (x = -20) a 20-degree ramp up to a deck and a gentler
//     ramp down;
//   - on the right lane (x = +20) a bumpy heightfield 100 m long;
//   - a few loose crates near the start, on the right;
//   - a finish-line trigger tagged "FinishLine" across the straight at
//     z = 400.
//
// The vehicle is the one "Vehicle" names, as in the gameplay scenes (1 for
// the Moor Truck ... 7; the first when the key is missing or out of range).
// This scene has that one vehicle, so every entry of the chase camera's list
// is it, and the camera's target is set here too, so it follows the vehicle
// whatever the store holds. The scene never writes the store: only the
// garage chooses a vehicle.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "content/content_parts.h"
#include "content/dev/test_track_keeper.h"
#include "content/dev/test_track_layout.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/terrain_collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/store/progress_store.h"
#include "game/vehicle/smooth_follow_c_sharp.h"

namespace content {

namespace {

namespace layout = test_track;

constexpr engine::Color k_dirt{0.42f, 0.36f, 0.27f, 1.0f};
constexpr engine::Color k_ramp{0.55f, 0.50f, 0.42f, 1.0f};
constexpr engine::Color k_grass{0.30f, 0.42f, 0.22f, 1.0f};
constexpr engine::Color k_crate{0.60f, 0.45f, 0.25f, 1.0f};
constexpr engine::Color k_finish{0.92f, 0.92f, 0.92f, 1.0f};
constexpr engine::Color k_post{0.85f, 0.15f, 0.12f, 1.0f};
constexpr float k_crate_mass = 40.0f;  // kilograms

engine::GameObject& solid_box(engine::World& world, const char* name, glm::vec3 centre,
                              glm::vec3 size, glm::vec3 euler, engine::Color color) {
    engine::GameObject& o = world.create(name);
    o.transform().set_local_position(centre);
    o.transform().set_local_euler_angles(euler);
    o.transform().set_local_scale(size);
    o.add_component<engine::BoxCollider>();
    auto& m = o.add_component<engine::MeshRenderer>();
    m.shape = engine::MeshShape::box;
    m.material.color = color;
    return o;
}

engine::MeshRenderer& visual_box(engine::World& world, engine::GameObject* parent, const char* name,
                                 glm::vec3 position, glm::vec3 size, engine::Color color) {
    engine::GameObject& o = world.create(name, parent);
    o.transform().set_local_position(position);
    o.transform().set_local_scale(size);
    auto& m = o.add_component<engine::MeshRenderer>();
    m.shape = engine::MeshShape::box;
    m.material.color = color;
    return m;
}

// A box whose top face runs from `start` (at ground level) up or down a slope
// of `degrees` for `length` metres along +z.
void ramp(engine::World& world, const char* name, glm::vec3 start, float degrees, float length,
          float width) {
    const float pitch = -degrees;  // a negative pitch raises the nose
    const glm::quat r = engine::math::euler(pitch, 0.0f, 0.0f);
    const glm::vec3 along = r * glm::vec3(0, 0, 1);
    const glm::vec3 up = r * glm::vec3(0, 1, 0);
    const glm::vec3 top_middle = start + along * (length * 0.5f);
    const glm::vec3 centre = top_middle - up * (layout::k_ramp_thickness * 0.5f);
    solid_box(world, name, centre, {width, layout::k_ramp_thickness, length}, {pitch, 0.0f, 0.0f},
              k_ramp);
}

// A flat rectangle of triangles in x-z, centred on x = 0 and running from
// z = 0 to z = length.
engine::TriangleMeshPtr flat_grid(float width, float length, float cell) {
    auto mesh = std::make_shared<engine::TriangleMesh>();
    const int across = std::max(1, static_cast<int>(std::ceil(width / cell)));
    const int along = std::max(1, static_cast<int>(std::ceil(length / cell)));
    for (int j = 0; j <= along; ++j) {
        for (int i = 0; i <= across; ++i) {
            mesh->vertices.emplace_back(
                -0.5f * width + width * static_cast<float>(i) / static_cast<float>(across), 0.0f,
                length * static_cast<float>(j) / static_cast<float>(along));
        }
    }
    const auto at = [across](int i, int j) {
        return static_cast<std::uint32_t>(j * (across + 1) + i);
    };
    for (int j = 0; j < along; ++j) {
        for (int i = 0; i < across; ++i) {
            // Wound so the faces look up (+y).
            mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1),
                                                       at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    return mesh;
}

std::shared_ptr<engine::Heightfield> bumps() {
    auto grid = std::make_shared<engine::Heightfield>();
    grid->columns = layout::k_bumps_columns;
    grid->rows = layout::k_bumps_rows;
    grid->cell_size = layout::k_bumps_cell;
    grid->heights.resize(static_cast<std::size_t>(grid->columns) *
                         static_cast<std::size_t>(grid->rows));
    constexpr float k_two_pi = 2.0f * std::numbers::pi_v<float>;
    for (int j = 0; j < grid->rows; ++j) {
        const float z = static_cast<float>(j) * grid->cell_size;
        // Ease in and out over the first and last few metres so the wheels
        // roll on from the flat ground rather than hit a step.
        const float ease =
            std::min({1.0f, z / layout::k_bumps_ease, (grid->depth() - z) / layout::k_bumps_ease});
        for (int i = 0; i < grid->columns; ++i) {
            const float x = static_cast<float>(i) * grid->cell_size;
            const float rolling = 0.5f - 0.5f * std::cos(k_two_pi * z / layout::k_bumps_wavelength);
            const float across =
                0.75f +
                0.25f * std::sin(k_two_pi * x / layout::k_bumps_cross_wavelength + 0.7f * z);
            grid->heights[static_cast<std::size_t>(j) * static_cast<std::size_t>(grid->columns) +
                          static_cast<std::size_t>(i)] =
                layout::k_bumps_height * ease * rolling * across;
        }
    }
    return grid;
}

void build_test_track(engine::World& world) {
    std::size_t chosen = 0;
    if (const engine::ProgressStore* store = engine::services().store) {
        const int number = store->get_int("Vehicle");
        if (number >= 1 && number <= k_vehicle_count) {
            chosen = static_cast<std::size_t>(number - 1);
        }
    }

    // Ground, its top face at y = 0: a triangle mesh, because Bullet's ray
    // test against one box this large is imprecise enough to drop a wheel
    // through it; the box under it is only drawn.
    {
        engine::GameObject& ground = world.create("Ground");
        ground.transform().set_local_position({0.0f, 0.0f, -layout::k_ground_behind});
        ground.add_component<engine::MeshCollider>().mesh =
            flat_grid(layout::k_ground_width, layout::k_ground_length, layout::k_ground_cell);
        // Everything stands on it and nothing lies below it, so it would fill
        // the shadow map edge to edge for no shadow anyone sees.
        visual_box(world, &ground, "Dirt", {0.0f, -0.5f, layout::k_ground_length * 0.5f},
                   {layout::k_ground_width, 1.0f, layout::k_ground_length}, k_dirt)
            .cast_shadows = false;
    }
    // Grass verges beyond the lanes, as solid as the dirt (a mesh, for the
    // same reason), a hair lower so the two never fight in the picture.
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject& verge = world.create(side < 0 ? "Verge L" : "Verge R");
        verge.transform().set_local_position(
            {side * (layout::k_ground_width + layout::k_verge_width) * 0.5f, -0.02f,
             -layout::k_ground_behind});
        verge.add_component<engine::MeshCollider>().mesh =
            flat_grid(layout::k_verge_width, layout::k_ground_length, layout::k_ground_cell);
        visual_box(world, &verge, "Grass", {0.0f, -0.5f, layout::k_ground_length * 0.5f},
                   {layout::k_verge_width, 1.0f, layout::k_ground_length}, k_grass)
            .cast_shadows = false;
    }
    // The kerb round the course, in pieces of alternating colour.
    {
        const float w = layout::k_course_half_width;
        const float near_z = layout::k_course_near_z;
        const float far_z = layout::k_course_far_z;
        const float h = layout::k_kerb_height;
        const float k = layout::k_kerb_width;
        const float piece = layout::k_kerb_piece;
        int n = 0;
        for (float z = near_z; z < far_z - 0.01f; z += piece, ++n) {
            const float len = std::min(piece, far_z - z);
            for (float side : {-1.0f, 1.0f}) {
                solid_box(world, "Kerb", {side * (w - k * 0.5f), h * 0.5f, z + len * 0.5f},
                          {k, h, len}, {0, 0, 0}, n % 2 == 0 ? k_post : k_finish);
            }
        }
        for (float x = -w; x < w - 0.01f; x += piece, ++n) {
            const float len = std::min(piece, w - x);
            for (float end : {near_z + k * 0.5f, far_z - k * 0.5f}) {
                solid_box(world, "Kerb", {x + len * 0.5f, h * 0.5f, end}, {len, h, k}, {0, 0, 0},
                          n % 2 == 0 ? k_post : k_finish);
            }
        }
    }

    // Left lane: up a 20-degree ramp, across a deck, down a gentle ramp.
    {
        const float x = layout::k_ramp_lane_x;
        const float up_rad = glm::radians(layout::k_ramp_degrees);
        const float top = layout::k_ramp_length * std::sin(up_rad);
        const float deck_start = layout::k_ramp_start_z + layout::k_ramp_length * std::cos(up_rad);
        ramp(world, "Ramp", {x, 0.0f, layout::k_ramp_start_z}, layout::k_ramp_degrees,
             layout::k_ramp_length, layout::k_ramp_width);
        solid_box(world, "Deck", {x, top * 0.5f, deck_start + layout::k_deck_length * 0.5f},
                  {layout::k_ramp_width, top, layout::k_deck_length}, {0, 0, 0}, k_ramp);
        const float down_rad = glm::radians(layout::k_down_ramp_degrees);
        const float down_length = top / std::sin(down_rad);
        ramp(world, "Ramp Down", {x, top, deck_start + layout::k_deck_length},
             -layout::k_down_ramp_degrees, down_length, layout::k_ramp_width);
    }

    // Right lane: bumps.
    {
        engine::GameObject& o = world.create("Bumps");
        o.transform().set_local_position(
            {layout::k_bumps_lane_x - 0.5f * (layout::k_bumps_columns - 1) * layout::k_bumps_cell,
             0.0f, layout::k_bumps_start_z});
        auto grid = bumps();
        auto& terrain = o.add_component<engine::TerrainCollider>();
        terrain.heightfield = grid;
        auto& m = o.add_component<engine::MeshRenderer>();
        m.shape = engine::MeshShape::heightfield;
        m.heightfield = grid;
        m.material.color = k_dirt;
    }

    // Loose crates to push about.
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 at{
            8.0f + 1.3f * static_cast<float>(i % 2),
            0.5f + 1.0f * static_cast<float>(i / 2),  // NOLINT(bugprone-integer-division): the row
            14.0f + 0.2f * static_cast<float>(i)};
        engine::GameObject& crate =
            solid_box(world, "Crate", at, {1.0f, 1.0f, 1.0f}, {0, 0, 0}, k_crate);
        crate.add_component<engine::Rigidbody>().set_mass(k_crate_mass);
    }

    // The finish line: a trigger across the straight, with a gantry to see.
    {
        engine::GameObject& line = world.create("Finish Line");
        line.set_tag("FinishLine");
        line.transform().set_local_position({0.0f, 2.0f, layout::k_finish_z});
        auto& trigger = line.add_component<engine::BoxCollider>();
        trigger.is_trigger = true;
        trigger.size = {layout::k_finish_width, 4.0f, 1.0f};
        visual_box(world, &line, "Stripe", {0.0f, -1.99f, 0.0f},
                   {layout::k_finish_width, 0.02f, 1.0f}, k_finish);
        for (float side : {-1.0f, 1.0f}) {
            visual_box(world, &line, "Post", {side * layout::k_finish_width * 0.5f, 1.0f, 0.0f},
                       {0.4f, 6.0f, 0.4f}, k_post);
        }
        visual_box(world, &line, "Banner", {0.0f, 3.6f, 0.0f}, {layout::k_finish_width, 0.8f, 0.2f},
                   k_finish);
    }

    // The vehicle.
    engine::GameObject* truck =
        engine::resources().instantiate(world, k_vehicles[chosen].template_name);
    if (truck) {
        truck->transform().set_local_position(layout::k_truck_start);
    }

    // The chase camera, at the first camera preset of the gameplay scenes.
    {
        engine::GameObject& cam = world.create("Chase Camera");
        cam.set_tag("MainCamera");
        cam.transform().set_local_position(layout::k_truck_start + glm::vec3(0.0f, 3.5f, -6.5f));
        cam.transform().look_at(layout::k_truck_start);
        auto& camera = cam.add_component<engine::Camera>();
        camera.field_of_view = 60.0f;
        // What comes between the camera and the truck fades out of the way:
        // the window gives every main camera its OcclusionFade, so a
        // headless run, where nothing is drawn, does not pay for it.
        auto& follow = cam.add_component<game::SmoothFollowCSharp>();
        follow.distance = 6.5f;
        follow.height = 3.5f;
        for (int i = 0; i < k_vehicle_count && truck; ++i) {
            follow.vehicles.emplace_back(truck->transform());
        }
        if (truck) {
            follow.target = truck->transform();
        }
    }

    {
        engine::GameObject& sun = world.create("Sun");
        sun.transform().set_local_euler_angles({50.0f, -30.0f, 0.0f});
        auto& light = sun.add_component<engine::Light>();
        light.type = engine::Light::Type::directional;
        light.shadows = true;
    }
    world.create("Environment").add_component<engine::Environment>();
    // Puts the vehicle back when it drives off an edge.
    world.create("Track Keeper").add_component<TestTrackKeeper>();
}
}  // namespace

void add_test_track_scene(engine::SceneCatalogue& scenes) {
    scenes.add(layout::k_scene_name, build_test_track);
}

}  // namespace content
