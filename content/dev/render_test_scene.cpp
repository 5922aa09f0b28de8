// Development scenes for the renderer: a truck on rolling ground among
// rocks, trees and a ramp, by day ("RenderTest"), by night with headlights
// and a moon ("RenderTestNight") and in falling snow ("RenderTestSnow").
#include <cmath>
#include <memory>

#include "content/content_parts.h"
#include "content/levels/course_look.h"
#include "engine/core/player_avatar.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/terrain/heightfield.h"

namespace {

// Builds one still outdoor scene in three lightings, chosen by a Look that is passed down from the
// scene registration. The build sets up environment and main light first, settles the ground, rock
// and foliage colours for the look, then lays the heightfield, the truck, the props and finally
// the camera. Nearly everything visible goes through one helper that returns its renderer, so
// callers can add smoothness or emission afterwards. Nothing here is given a collider or
// rigidbody, so the scene exercises drawing only. Positions are fixed numbers, so each load gives
// the same layout.
enum class Look { day, night, snow };

// 81 samples make 80 cells, so the ground is 80 * 2 = 160 metres a side. The odd count puts sample
// 40 exactly on the middle, at x = 0.
constexpr int k_grid = 81;              // samples a side
constexpr float k_cell = 2.0f;          // metres
constexpr float k_flat_radius = 14.0f;  // the truck's clearing stays level

// Fills the grid row by row, with x along i and z along j, both measured from the middle of the
// ground so that the clearing is centred there.
engine::HeightfieldPtr rolling_ground() {
    auto f = std::make_shared<engine::Heightfield>();
    f->columns = k_grid;
    f->rows = k_grid;
    f->cell_size = k_cell;
    f->heights.resize(static_cast<std::size_t>(k_grid) * static_cast<std::size_t>(k_grid));
    const float half = static_cast<float>(k_grid - 1) * k_cell * 0.5f;
    for (int j = 0; j < k_grid; ++j) {
        for (int i = 0; i < k_grid; ++i) {
            const float x = static_cast<float>(i) * k_cell - half;
            const float z = static_cast<float>(j) * k_cell - half;
            // Two sine swells plus banks along the two x edges. The bank term is zero until |x|
            // passes 0.55 * 80 = 44 metres, then climbs to 4 * 0.45 * 6 = 10.8 at the edge. The z
            // edges get no bank.
            const float hills = 2.2f * std::sin(x * 0.07f) * std::cos(z * 0.05f) +
                                1.1f * std::sin(x * 0.19f + z * 0.13f) +
                                4.0f * std::max(0.0f, std::abs(x) / half - 0.55f) * 6.0f;
            const float r = std::sqrt(x * x + z * z);
            // Scales the hills by distance: 0 up to 14 metres from the middle, 0.5 at 24 and full
            // height from 34 on. This keeps the height at exactly 0 under the truck, with no step
            // at the clearing's rim.
            const float blend = std::clamp((r - k_flat_radius) / 20.0f, 0.0f, 1.0f);
            f->heights[static_cast<std::size_t>(j) * static_cast<std::size_t>(k_grid) +
                       static_cast<std::size_t>(i)] = hills * blend;
        }
    }
    return f;
}

// Position, scale and rotation are local to the parent; with a null parent they place the object
// in the world. Scale goes on the new object itself, so the truck's root stays unscaled and its
// parts don't distort one another.
engine::MeshRenderer& mesh(engine::World& w, const char* name, engine::GameObject* parent,
                           engine::MeshShape shape, glm::vec3 position, glm::vec3 scale,
                           engine::Color color, glm::vec3 euler = glm::vec3(0.0f)) {
    auto& o = w.create(name, parent);
    o.transform().set_local_position(position);
    o.transform().set_local_scale(scale);
    o.transform().set_local_rotation(engine::math::euler(euler));
    auto& r = o.add_component<engine::MeshRenderer>();
    r.shape = shape;
    r.material.color = color;
    return r;
}

void build_truck(engine::World& w, Look look) {
    auto& truck = w.create("Truck");
    truck.set_tag("Player");
    truck.add_component<engine::PlayerAvatar>();
    truck.transform().set_local_position({0.0f, 0.0f, 0.0f});
    const engine::Color paint = look == Look::snow ? engine::Color(0.10f, 0.32f, 0.62f, 1.0f)
                                                   : engine::Color(0.72f, 0.14f, 0.10f, 1.0f);
    mesh(w, "Body", &truck, engine::MeshShape::box, {0, 1.05f, 0}, {2.0f, 0.7f, 4.2f}, paint)
        .material.smoothness = 0.6f;
    mesh(w, "Cabin", &truck, engine::MeshShape::box, {0, 1.75f, -0.3f}, {1.8f, 0.75f, 1.9f}, paint)
        .material.smoothness = 0.6f;
    mesh(w, "Windscreen", &truck, engine::MeshShape::box, {0, 1.78f, 0.66f}, {1.6f, 0.55f, 0.04f},
         {0.12f, 0.16f, 0.2f, 1.0f})
        .material.smoothness = 0.9f;
    mesh(w, "Bumper", &truck, engine::MeshShape::box, {0, 0.75f, 2.15f}, {2.1f, 0.25f, 0.2f},
         {0.15f, 0.15f, 0.15f, 1.0f});
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the side and i < 2 the front axle: 0 is front at -x, 1 front at
        // +x, 2 and 3 the same at the rear.
        const float x = i % 2 == 0 ? -1.05f : 1.05f;
        const float z = i < 2 ? 1.35f : -1.35f;
        mesh(w, "Wheel", &truck, engine::MeshShape::cylinder, {x, 0.5f, z}, {1.0f, 0.4f, 1.0f},
             {0.08f, 0.08f, 0.08f, 1.0f}, {0.0f, 0.0f, 90.0f});
        // The quarter turn about z lays the cylinder's axis across the truck. At 1.05 * 1.2 = 1.26
        // the hub's middle sits just past the tyre's outer face at 1.05 + 0.2 = 1.25, so it shows.
        mesh(w, "Hub", &truck, engine::MeshShape::cylinder, {x * 1.2f, 0.5f, z},
             {0.4f, 0.05f, 0.4f}, {0.7f, 0.7f, 0.72f, 1.0f}, {0.0f, 0.0f, 90.0f});
    }
    for (float x : {-0.7f, 0.7f}) {
        // The body's front face is at 4.2 / 2 = 2.1; a lens 0.04 thick centred on 2.11 reaches
        // 2.13, so it stands proud instead of sharing the face's plane.
        auto& lens = mesh(w, "Headlight", &truck, engine::MeshShape::box, {x, 1.1f, 2.11f},
                          {0.4f, 0.2f, 0.04f}, {1.0f, 1.0f, 0.9f, 1.0f});
        lens.material.emission = look == Look::night ? engine::Color(1.0f, 0.95f, 0.8f, 1.0f)
                                                     : engine::Color(0.5f, 0.5f, 0.45f, 1.0f);
        lens.cast_shadows = false;
        auto& tail = mesh(w, "Taillight", &truck, engine::MeshShape::box, {x * 1.2f, 1.1f, -2.11f},
                          {0.3f, 0.15f, 0.04f}, {0.6f, 0.05f, 0.05f, 1.0f});
        tail.material.emission =
            look == Look::night ? engine::Color(0.9f, 0.05f, 0.02f, 1.0f) : engine::colors::clear;
        tail.cast_shadows = false;
        auto& beam = w.create("Beam", &truck);
        beam.transform().set_local_position({x, 1.1f, 2.2f});
        // Tips the beam 8 degrees down. From 1.1 metres up, its axis meets level ground about 1.1
        // / tan(8) = 7.8 metres ahead, still inside the clearing.
        beam.transform().set_local_rotation(engine::math::euler(8.0f, 0.0f, 0.0f));
        auto& l = beam.add_component<engine::Light>();
        l.type = engine::Light::Type::spot;
        l.color = {1.0f, 0.95f, 0.82f, 1.0f};
        l.intensity = look == Look::night ? 3.0f : 1.0f;
        l.range = 40.0f;
        l.spot_angle = 55.0f;
    }
}

void build(engine::World& w, Look look) {
    auto& env_object = w.create("Environment");
    auto& env = env_object.add_component<engine::Environment>();
    auto& sun_object = w.create(look == Look::night ? "Moonlight" : "Sun");
    auto& sun = sun_object.add_component<engine::Light>();
    sun.shadows = true;
    engine::Color ground(0.33f, 0.40f, 0.22f, 1.0f);
    engine::Color rock(0.45f, 0.43f, 0.40f, 1.0f);
    engine::Color foliage(0.12f, 0.30f, 0.12f, 1.0f);
    // Day sets only the light's angle and intensity and leaves the environment at its defaults;
    // the other looks hand both to a shared course look. The colours must be settled here, because
    // the objects below copy them as they are made.
    switch (look) {
        case Look::day:
            sun_object.transform().set_local_rotation(engine::math::euler(50.0f, 35.0f, 0.0f));
            sun.intensity = 1.05f;
            break;
        case Look::night:
            // The levels' own sky: the moon shows where its light comes from.
            content::apply(content::k_night_course_look, env, sun);
            break;
        case Look::snow:
            content::apply(content::k_snow_course_look, env, sun);
            ground = {0.93f, 0.95f, 0.98f, 1.0f};
            rock = {0.5f, 0.5f, 0.53f, 1.0f};
            foliage = {0.16f, 0.26f, 0.2f, 1.0f};
            break;
    }

    auto& terrain = w.create("Ground");
    const float half = static_cast<float>(k_grid - 1) * k_cell * 0.5f;
    // Undoes the centring in the height formula, putting sample (40, 40), the middle of the
    // clearing, at the world origin where the truck stands.
    terrain.transform().set_local_position({-half, 0.0f, -half});
    auto& field = terrain.add_component<engine::MeshRenderer>();
    field.shape = engine::MeshShape::heightfield;
    field.heightfield = rolling_ground();
    field.material.color = ground;
    field.material.smoothness = look == Look::snow ? 0.35f : 0.05f;

    build_truck(w, look);

    // The -12 degree pitch lifts the far end: 3.5 * sin(12) is about 0.73, so the slab's middle
    // plane runs from about -0.13 at the near end to 1.33 at the far one. The near top edge thus
    // lies almost level with the ground.
    mesh(w, "Ramp", nullptr, engine::MeshShape::box, {6.5f, 0.6f, 14.0f}, {4.0f, 0.3f, 7.0f},
         {0.45f, 0.32f, 0.2f, 1.0f}, {-12.0f, 0.0f, 0.0f});
    // Heights here and in the tree list are set by hand, not sampled from the heightfield, so they
    // don't follow changes to the hill formula.
    const glm::vec3 rocks[] = {{-5, 0.4f, 9},  {-7.5f, 0.6f, 15}, {9, 0.5f, 4},
                               {-3, 0.3f, 20}, {4, 0.35f, 24},    {-10, 0.7f, 5}};
    int n = 0;
    for (const glm::vec3& p : rocks) {
        // Sizes cycle through 0.9, 1.25 and 1.6 while the yaw grows by 37 degrees a rock, so
        // repeated sizes are turned differently.
        const float s = 0.9f + 0.35f * static_cast<float>(n % 3);
        mesh(w, "Rock", nullptr, engine::MeshShape::sphere, p, {s * 1.4f, s, s * 1.1f}, rock,
             {0.0f, 37.0f * static_cast<float>(n), 0.0f});
        ++n;
    }
    const glm::vec3 trees[] = {{-12, 0, 18}, {12, 0, 20}, {-16, 0, 28}, {15, 0, 31},
                               {-8, 0, 34},  {6, 0, 38},  {18, 0, 12},  {-18, 0, 10}};
    for (const glm::vec3& p : trees) {
        // Raised by half its 2.4 height, so the trunk's foot is at the listed point.
        mesh(w, "Trunk", nullptr, engine::MeshShape::cylinder, p + glm::vec3(0, 1.2f, 0),
             {0.45f, 2.4f, 0.45f}, {0.3f, 0.2f, 0.12f, 1.0f});
        auto& crown = mesh(w, "Crown", nullptr, engine::MeshShape::capsule,
                           p + glm::vec3(0, 4.2f, 0), {2.6f, 2.0f, 2.6f}, foliage);
        if (look == Look::snow) {
            mesh(w, "SnowCap", nullptr, engine::MeshShape::sphere, p + glm::vec3(0, 6.0f, 0),
                 {2.0f, 1.0f, 2.0f}, {0.95f, 0.96f, 0.99f, 1.0f});
        }
        (void)crown;
    }
    for (int i = 0; i < 6; ++i) {
        // Markers stand 4 metres apart from z = 6 to 26, alternating sides from the left, like a
        // slalom ahead of the truck.
        const float z = 6.0f + 4.0f * static_cast<float>(i);
        mesh(w, "Marker", nullptr, engine::MeshShape::cylinder,
             {i % 2 == 0 ? -3.5f : 3.5f, 0.4f, z}, {0.3f, 0.8f, 0.3f}, {1.0f, 0.45f, 0.05f, 1.0f})
            .material.emission =
            look == Look::night ? engine::Color(0.25f, 0.1f, 0.0f, 1.0f) : engine::colors::clear;
    }

    auto& cam = w.create("Main Camera");
    cam.transform().set_local_position({-2.5f, 3.4f, -9.0f});
    cam.transform().look_at({0.5f, 1.2f, 6.0f});
    auto& c = cam.add_component<engine::Camera>();
    c.field_of_view = 60.0f;
    c.far_clip = 400.0f;
}
}  // namespace

namespace content {

void add_render_test_scene(engine::SceneCatalogue& scenes) {
    // The builder takes a second argument, so each name is registered with a small wrapper that
    // fixes its look.
    scenes.add("RenderTest", [](engine::World& w) { build(w, Look::day); });
    scenes.add("RenderTestNight", [](engine::World& w) { build(w, Look::night); });
    scenes.add("RenderTestSnow", [](engine::World& w) { build(w, Look::snow); });
}

}  // namespace content
