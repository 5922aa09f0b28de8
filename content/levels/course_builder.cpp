#include "content/levels/course_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "content/levels/course_look.h"
#include "content/levels/course_wall.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "game/play/game_over.h"
#include "game/props/imprint_camera_gate.h"
#include "game/props/imprint_manager.h"
#include "game/props/lift.h"
#include "game/props/pressure_plate.h"
#include "game/props/shaking_platform.h"

namespace content {

namespace {

constexpr float k_ramp_thickness = 0.5f;
constexpr float k_platform_thickness = 0.4f;
constexpr float k_grid_cell = 5.0f;  // triangle size of a strip's collider
// The moor only catches what fell off, far from any finish: coarse cells keep
// its collision tree, built at every level load, cheap to build.
constexpr float k_moor_cell = 20.0f;
constexpr float k_moor_margin = 80.0f;
constexpr float k_plate_length = 2.0f;  // along the way
constexpr float k_lamp_height = 4.5f;
constexpr float k_lamp_clearance = 0.6f;  // metres from a road's edge to a post's middle
constexpr float k_rail_height = 0.7f;
constexpr float k_scenery_spacing = 18.0f;  // metres of course between trees a side
constexpr float k_snow_cell = 0.4f;         // metres between the snow surface's vertices
constexpr float k_imprint_texel = 0.25f;    // metres of ground per imprint pixel
constexpr float k_imprint_camera_below = 0.5f;
constexpr float k_press_band = 0.25f;  // how far above the ground a press starts
// Edge markers: posts just outside each strip's edge, with no collider, so
// they show the way without becoming something to snag on.
constexpr float k_marker_spacing = 12.0f;  // metres along an edge
constexpr float k_marker_outside = 0.5f;   // metres beyond the edge
constexpr float k_night_post_height = 1.1f;
constexpr float k_snow_pole_height = 2.2f;
// The arch over the finish: tall enough to stand over the course's crests.
constexpr float k_arch_height = 7.5f;

// A flat rectangle of triangles in x-z centred on the origin, faces up.
engine::TriangleMeshPtr flat_grid(float width, float length, float cell = k_grid_cell) {
    auto mesh = std::make_shared<engine::TriangleMesh>();
    // The cell is an upper limit, not the exact size: the count is rounded up and the vertices are
    // spread evenly over the full width. 12 m in 5 m cells gives 3 cells of 4 m. The minimum of 1
    // keeps even a tiny strip to two triangles rather than none.
    const int across = std::max(1, static_cast<int>(std::ceil(width / cell)));
    const int along = std::max(1, static_cast<int>(std::ceil(length / cell)));
    for (int j = 0; j <= along; ++j) {
        for (int i = 0; i <= across; ++i) {
            mesh->vertices.emplace_back(
                width * (static_cast<float>(i) / static_cast<float>(across) - 0.5f), 0.0f,
                length * (static_cast<float>(j) / static_cast<float>(along) - 0.5f));
        }
    }
    // A row holds across + 1 vertices, one more than its cells; the index must use the same stride
    // as the loops above.
    const auto at = [across](int i, int j) {
        return static_cast<std::uint32_t>(j * (across + 1) + i);
    };
    for (int j = 0; j < along; ++j) {
        for (int i = 0; i < across; ++i) {
            // Each triangle goes +z before +x, which turns its face up; swapping two corners would
            // turn it toward the moor.
            mesh->indices.insert(mesh->indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1),
                                                       at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    return mesh;
}

// Yaw in degrees of the direction from a to b in x-z (0 along +z, 90 along +x).
float yaw_of(glm::vec2 a, glm::vec2 b) {
    // The y of these 2D points holds the world's z, so x comes first in atan2, unlike the usual
    // order. From (0, 0) to (10, 10) gives 45 degrees.
    return glm::degrees(std::atan2(b.x - a.x, b.y - a.y));
}

// Distance in x-z from p to the segment a-b.
float distance_to_segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

// Where a lamp stands: beside the course, never on it. A post on the road is
// something to hit at night that the headlights show too late, and a clipped
// post flips a truck; so a foot on a strip moves straight out across it to
// just beyond its edge, on the side it was on, and on past any strip it then
// lands on (where strips overlap at a bend). Its light, 16 m across, still
// lies on the road the file meant it for.
glm::vec2 beside_course(const LevelRecordData& level, glm::vec2 foot) {
    for (std::size_t tries = 0; tries <= level.ground.size(); ++tries) {
        const GroundStrip* on = nullptr;
        for (const GroundStrip& s : level.ground) {
            if (distance_to_segment(foot, s.from, s.to) < s.width * 0.5f + k_lamp_clearance) {
                on = &s;
                break;
            }
        }
        if (!on) {
            return foot;
        }
        const glm::vec2 ab = on->to - on->from;
        const float len2 = glm::dot(ab, ab);
        const float t =
            len2 > 0.0f ? std::clamp(glm::dot(foot - on->from, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec2 middle = on->from + ab * t;
        glm::vec2 out = foot - middle;
        if (glm::length(out) < 1e-3f) {
            // On the middle line: out to the strip's right (+x along +z).
            out = len2 > 0.0f ? glm::vec2(ab.y, -ab.x) : glm::vec2(1.0f, 0.0f);
        }
        foot = middle + glm::normalize(out) * (on->width * 0.5f + k_lamp_clearance + 0.01f);
    }
    return foot;
}

}  // namespace

CourseBuilder::CourseBuilder(engine::World& world, engine::GameObject& root, CourseSet set)
    : world_(world), root_(root), set_(set) {
    if (set == CourseSet::night) {
        // Pale gravel on a dark moor: under the moon the road is the
        // brightest ground in sight.
        palette_ = {{0.46f, 0.41f, 0.33f, 1.0f}, {0.22f, 0.19f, 0.15f, 1.0f},
                    {0.13f, 0.16f, 0.11f, 1.0f}, {0.42f, 0.40f, 0.38f, 1.0f},
                    {0.45f, 0.30f, 0.16f, 1.0f}, {1.0f, 0.78f, 0.45f, 1.0f},
                    {0.10f, 0.22f, 0.35f, 0.7f}};
    } else {
        // The course is packed, trodden snow, much greyer and warmer than
        // the fresh drifts beside it (dark enough to stay so under the
        // bright snow light), and its bank is in shadow-blue, so the edge
        // reads as a line even under an overcast sky.
        palette_ = {{0.60f, 0.56f, 0.50f, 1.0f}, {0.42f, 0.48f, 0.58f, 1.0f},
                    {0.96f, 0.97f, 1.0f, 1.0f},  {0.40f, 0.40f, 0.44f, 1.0f},
                    {0.40f, 0.27f, 0.15f, 1.0f}, {1.0f, 0.85f, 0.6f, 1.0f},
                    {0.35f, 0.55f, 0.70f, 0.65f}};
    }
}

engine::GameObject& CourseBuilder::node(const std::string& name, engine::GameObject* parent,
                                        glm::vec3 position, float yaw) {
    engine::GameObject& o = world_.create(name, parent ? parent : &root_);
    o.transform().set_local_position(position);
    o.transform().set_local_euler_angles({0.0f, yaw, 0.0f});
    return o;
}

engine::GameObject& CourseBuilder::visual(const std::string& name, engine::GameObject* parent,
                                          engine::MeshShape shape, glm::vec3 centre, glm::vec3 size,
                                          engine::Color color, glm::vec3 euler) {
    engine::GameObject& o = world_.create(name, parent ? parent : &root_);
    o.transform().set_local_position(centre);
    o.transform().set_local_euler_angles(euler);
    o.transform().set_local_scale(size);
    auto& m = o.add_component<engine::MeshRenderer>();
    m.shape = shape;
    m.material.color = color;
    return o;
}

engine::GameObject& CourseBuilder::solid_box(const std::string& name, engine::GameObject* parent,
                                             glm::vec3 centre, glm::vec3 size, engine::Color color,
                                             glm::vec3 euler) {
    engine::GameObject& o =
        visual(name, parent, engine::MeshShape::box, centre, size, color, euler);
    // The collider is given no size: the box's extents are in the object's scale. plate(), crash()
    // and finish() do the opposite, leaving the node unscaled and setting the size on the
    // collider.
    o.add_component<engine::BoxCollider>();
    return o;
}

void CourseBuilder::build(const LevelRecordData& level) {
    environment();
    moor(level);
    int i = 0;
    for (const GroundStrip& s : level.ground) {
        strip(s, i++);
    }
    for (const CoursePiece& p : level.pieces) {
        piece(p);
    }
    scenery(level);
    i = 0;
    for (const glm::vec3& foot : level.lamps) {
        const glm::vec2 at = beside_course(level, {foot.x, foot.z});
        lamp({at.x, foot.y, at.y}, i++);
    }
    edge_markers(level);
    finish(level);
}

void CourseBuilder::build_fallback() {
    environment();
    // A flat piece 40 m long and 20 m wide around the origin. There is no moor to catch a fall and
    // no finish line to reach.
    strip(GroundStrip{{0.0f, -20.0f}, {0.0f, 20.0f}, 20.0f}, 0);
}

void CourseBuilder::environment() {
    engine::GameObject& env_object = node("Environment", nullptr, {0, 0, 0});
    auto& env = env_object.add_component<engine::Environment>();
    engine::GameObject& sky_light =
        node(set_ == CourseSet::night ? "Moonlight" : "Winter Sun", nullptr, {0, 0, 0});
    auto& light = sky_light.add_component<engine::Light>();
    light.type = engine::Light::Type::directional;
    apply(set_ == CourseSet::night ? k_night_course_look : k_snow_course_look, env, light);
}

void CourseBuilder::moor(const LevelRecordData& level) {
    // Started at the opposite extremes so that the first strip replaces both. The level needs at
    // least one strip for these limits to mean anything.
    glm::vec2 lo(std::numeric_limits<float>::max());
    glm::vec2 hi(std::numeric_limits<float>::lowest());
    for (const GroundStrip& s : level.ground) {
        lo = glm::min(lo, glm::min(s.from, s.to));
        hi = glm::max(hi, glm::max(s.from, s.to));
    }
    // Only the ends of the centre lines were counted, so this margin also has to cover the strips'
    // widths. One strip from (0, 0) to (0, 200) gives limits of (-80, -80) and (80, 280): a moor
    // of 160 by 360 m around (0, 100).
    lo -= glm::vec2(k_moor_margin);
    hi += glm::vec2(k_moor_margin);
    const glm::vec2 mid = (lo + hi) * 0.5f;
    const glm::vec2 size = hi - lo;
    // What falls off the causeway lands here and stays out of the race.
    engine::GameObject& moor = node("Moor", nullptr, {mid.x, -k_moor_depth, mid.y});
    moor.add_component<engine::MeshCollider>().mesh = flat_grid(size.x, size.y, k_moor_cell);
    visual("Moor Surface", &moor, engine::MeshShape::box, {0.0f, -0.5f, 0.0f},
           {size.x, 1.0f, size.y}, palette_.moor)
        .get_component<engine::MeshRenderer>()
        ->cast_shadows = false;
}

void CourseBuilder::scenery(const LevelRecordData& level) {
    // Trees and boulders on the moor below the causeway, in the same places
    // every time a level is built (a small hash, no random state).
    std::uint32_t h = 2166136261u;
    // Gives 0 to 0.9999 in steps of 1/10000. The state carries on from one call to the next, so
    // adding, removing or reordering a call moves all the scenery placed after it. A state of zero
    // would stay zero for good, as shifts and xors cannot leave it.
    const auto next = [&h]() {
        h ^= h << 13;
        h ^= h >> 17;
        h ^= h << 5;
        return static_cast<float>(h % 10000u) / 10000.0f;
    };
    for (const GroundStrip& s : level.ground) {
        // Mixes the strip's place into the state, so another course gets another pattern. The
        // absolute value matters: converting a negative float to an unsigned integer is undefined.
        h += static_cast<std::uint32_t>(std::abs(s.from.x * 131.0f + s.to.y * 7.0f));
        // A strip whose ends coincide has no direction, but its length of 0 keeps the loop below
        // from using it.
        const glm::vec2 along = glm::normalize(s.to - s.from);
        // A quarter turn to the right: along +z (0, 1) it gives +x (1, 0), so side -1 is the left
        // of the way.
        const glm::vec2 across(along.y, -along.x);
        const float length = glm::distance(s.from, s.to);
        for (float d = 0.0f; d < length; d += k_scenery_spacing) {
            for (float side : {-1.0f, 1.0f}) {
                // Between 5 and just under 35 m beyond the strip's edge; for a 10 m strip, 10 to
                // 40 m from its centre line.
                const float off = s.width * 0.5f + 5.0f + 30.0f * next();
                const glm::vec2 at =
                    s.from + along * (d + k_scenery_spacing * next()) + across * (side * off);
                bool clear = true;
                // Where the course bends, a spot beside one strip can lie on another, so it is
                // tested against all of them with 4 m to spare beyond their edges. A spot that
                // fails is dropped, not tried again elsewhere.
                for (const GroundStrip& other : level.ground) {
                    clear = clear && distance_to_segment(at, other.from, other.to) >
                                         other.width * 0.5f + 4.0f;
                }
                if (!clear) {
                    continue;
                }
                const glm::vec3 foot(at.x, -k_moor_depth, at.y);
                const float size = 0.8f + 0.6f * next();
                // About three in four are trees. Trees and boulders are drawn only, with no
                // collider.
                if (next() < 0.75f) {
                    tree(foot, size);
                } else {
                    // With size 1 the boulder is 1.4 m high and its centre 0.3 m up, so the lowest
                    // 0.4 m is buried and it does not seem to balance on a point.
                    visual("Boulder", nullptr, engine::MeshShape::sphere,
                           foot + glm::vec3(0.0f, 0.3f * size, 0.0f),
                           glm::vec3(2.2f * size, 1.4f * size, 1.8f * size), palette_.rock,
                           {0.0f, 360.0f * next(), 0.0f});
                }
            }
        }
    }
}

void CourseBuilder::tree(glm::vec3 foot, float size) {
    engine::GameObject& o = node("Tree", nullptr, foot);
    visual("Trunk", &o, engine::MeshShape::cylinder, {0.0f, 1.2f * size, 0.0f},
           {0.45f * size, 2.4f * size, 0.45f * size}, {0.25f, 0.17f, 0.1f, 1.0f});
    const bool snow = set_ == CourseSet::snow;
    const engine::Color needles =
        snow ? engine::Color(0.14f, 0.24f, 0.18f, 1.0f) : engine::Color(0.05f, 0.10f, 0.06f, 1.0f);
    // A pine: three shrinking tiers.
    for (int k = 0; k < 3; ++k) {
        const float f = 1.0f - 0.28f * static_cast<float>(k);
        visual("Crown", &o, engine::MeshShape::sphere,
               {0.0f, (2.6f + 1.5f * static_cast<float>(k)) * size, 0.0f},
               {3.0f * f * size, 1.6f * size, 3.0f * f * size}, needles);
        if (snow) {
            visual("Snow Cap", &o, engine::MeshShape::sphere,
                   {0.0f, (3.0f + 1.5f * static_cast<float>(k)) * size, 0.0f},
                   {2.4f * f * size, 0.8f * size, 2.4f * f * size}, palette_.moor);
        }
    }
}

void CourseBuilder::strip(const GroundStrip& s, int index) {
    // The node stands at the middle of the strip and is turned so that its local z runs from
    // `from` to `to`. The collider, bank and snow can then all be laid out around the local
    // origin.
    const glm::vec2 mid = (s.from + s.to) * 0.5f;
    const float length = glm::distance(s.from, s.to);
    engine::GameObject& o = node("Ground " + std::to_string(index + 1), nullptr,
                                 {mid.x, 0.0f, mid.y}, yaw_of(s.from, s.to));
    // A triangle mesh on top: Bullet's wheel rays are precise against it,
    // where one large box would let a wheel slip through.
    o.add_component<engine::MeshCollider>().mesh = flat_grid(s.width, length);
    // Under snow the bank is sunk 2 cm so that its top does not flicker through the snow surface
    // at ground level. At night there is no such surface, and the bank's own top is the ground one
    // sees, level with the collider.
    const float bank_top = set_ == CourseSet::snow ? -0.02f : 0.0f;
    visual("Bank", &o, engine::MeshShape::box, {0.0f, bank_top - k_moor_depth * 0.5f, 0.0f},
           {s.width, k_moor_depth, length},
           set_ == CourseSet::snow ? palette_.bank : palette_.ground);
    if (set_ == CourseSet::snow) {
        snow_surface(o, s.width, length, index);
    }
}

void CourseBuilder::snow_surface(engine::GameObject& strip, float width, float length, int index) {
    // Strips overlap at bends; alternate heights keep their surfaces apart.
    const float lift = index % 2 == 0 ? 0.0f : 0.004f;
    auto grid = std::make_shared<engine::Heightfield>();
    grid->columns = std::max(2, static_cast<int>(std::ceil(width / k_snow_cell)) + 1);
    grid->rows = std::max(2, static_cast<int>(std::ceil(length / k_snow_cell)) + 1);
    grid->cell_size = k_snow_cell;
    grid->heights.assign(static_cast<std::size_t>(grid->columns * grid->rows), 0.0f);
    engine::GameObject& snow = world_.create("Snow", &strip);
    snow.transform().set_local_position({-grid->width() * 0.5f, lift, -grid->depth() * 0.5f});
    auto& ground = snow.add_component<engine::MeshRenderer>();
    ground.shape = engine::MeshShape::heightfield;
    ground.heightfield = grid;
    ground.material.shader = "Custom/ImprintableGround";
    ground.material.imprintable = true;
    ground.material.color = palette_.ground;
    ground.material.smoothness = 0.35f;

    // The imprint camera lies under the surface looking up (its picture's
    // top edge toward the strip's -z), its near plane on the surface and its
    // far plane `k_press_band` above: whatever comes that close to the
    // ground from above presses into it, the deeper the closer.
    engine::GameObject& eye = world_.create("Imprint Camera", &strip);
    eye.transform().set_local_position({0.0f, lift - k_imprint_camera_below, 0.0f});
    eye.transform().set_local_euler_angles({-90.0f, 0.0f, 0.0f});
    auto& camera = eye.add_component<engine::Camera>();
    camera.projection = engine::Camera::Projection::orthographic;
    camera.orthographic_size = grid->depth() * 0.5f;
    camera.near_clip = k_imprint_camera_below;
    camera.far_clip = k_imprint_camera_below + k_press_band;
    camera.depth = -10;  // before the window's camera, which shows the result

    auto& imprint = world_.create("Imprint", &strip).add_component<game::ImprintManager>();
    imprint.RenderSize_X =
        std::clamp(static_cast<int>(std::lround(grid->width() / k_imprint_texel)), 8, 512);
    imprint.RenderSize_Y =
        std::clamp(static_cast<int>(std::lround(grid->depth() / k_imprint_texel)), 8, 1024);
    imprint.OrthographicCamera = camera;
    imprint.GroundRenderer = ground;
    // Tracks in snow stay for the rest of the run.
    imprint.Refill = false;
    imprint.Elastic = false;
    auto& gate = strip.add_component<game::ImprintCameraGate>();
    gate.ImprintCamera = camera;
    gate.Reach = 0.5f * std::max(width, length) + 15.0f;
}

void CourseBuilder::piece(const CoursePiece& p) {
    // Counts pieces of all kinds, not just rocks. rock() multiplies it by 31 degrees, so rocks
    // with the same yaw in the record still come out turned differently.
    ++piece_index_;
    using K = CoursePiece::Kind;
    // There is no default case, so a new kind builds nothing until it gets a case here.
    switch (p.kind) {
        case K::ramp:
            ramp(p);
            break;
        case K::rock:
            rock(p);
            break;
        case K::log:
            log(p);
            break;
        case K::bridge:
            bridge(p);
            break;
        case K::water:
            water(p);
            break;
        case K::lift:
            lift(p);
            break;
        case K::shaking:
            shaking(p);
            break;
        case K::crash:
            crash(p);
            break;
        case K::wall:
            wall(p);
            break;
    }
}

void CourseBuilder::ramp(const CoursePiece& p) {
    engine::GameObject& o = node("Ramp", nullptr, p.position, p.yaw);
    const float total = p.up + p.deck + p.down;
    // The piece's position is the middle of the whole ramp, not its foot. With up 10, deck 6 and
    // down 12 the total is 28: the climb starts at -14, the deck at -4 and the descent at 2.
    const float z0 = -total * 0.5f;
    const engine::Color c = set_ == CourseSet::snow ? palette_.bank : palette_.wood;
    // A slope box whose top face runs from ground level at `start` to `rise`
    // over `run` metres (a negative rise slopes down).
    const auto slope = [&](const char* name, float start, float run, float from_h, float to_h) {
        const float pitch =
            -glm::degrees(std::atan2(to_h - from_h, run));  // negative raises the nose
        const glm::quat r = engine::math::euler(pitch, 0.0f, 0.0f);
        // The box must be as long as the slope, not as the ground it covers: a rise of 2 over a
        // run of 10 needs about 10.2 m, pitched by -11.3 degrees. Using the run would leave gaps
        // at both ends.
        const float len = std::sqrt(run * run + (to_h - from_h) * (to_h - from_h));
        const glm::vec3 top_middle(0.0f, (from_h + to_h) * 0.5f, start + run * 0.5f);
        // Half the thickness is taken off along the slope's own normal, not straight down, so that
        // the top face and not the box's middle lies on the wanted line.
        const glm::vec3 centre = top_middle - (r * glm::vec3(0, 1, 0)) * (k_ramp_thickness * 0.5f);
        solid_box(name, &o, centre, {p.width, k_ramp_thickness, len}, c, {pitch, 0.0f, 0.0f});
    };
    slope("Up", z0, p.up, 0.0f, p.rise);
    // Without a deck the two slopes meet at a crest. With one, the box fills the space from the
    // ground to the rise, so nothing can drive in under it.
    if (p.deck > 0.0f) {
        solid_box("Deck", &o, {0.0f, p.rise * 0.5f, z0 + p.up + p.deck * 0.5f},
                  {p.width, p.rise, p.deck}, c);
    }
    slope("Down", z0 + p.up + p.deck, p.down, p.rise, 0.0f);
}

void CourseBuilder::rock(const CoursePiece& p) {
    // Sunk by 40 % of its size, so it is a bump to climb or a boulder to
    // steer round.
    engine::GameObject& o =
        visual("Rock", nullptr, engine::MeshShape::sphere,
               p.position + glm::vec3(0.0f, p.size * 0.1f, 0.0f), glm::vec3(p.size), palette_.rock,
               {0.0f, p.yaw + 31.0f * static_cast<float>(piece_index_), 0.0f});
    // The rock is scaled alike on all axes, which keeps the round collider in step with what is
    // drawn.
    o.add_component<engine::SphereCollider>();
}

void CourseBuilder::log(const CoursePiece& p) {
    // At half its diameter the log would just touch the ground; 0.45 sinks it by a twentieth, so a
    // log 1 m thick goes 5 cm in.
    engine::GameObject& o =
        node("Log", nullptr, p.position + glm::vec3(0.0f, p.diameter * 0.45f, 0.0f), p.yaw);
    auto& capsule = o.add_component<engine::CapsuleCollider>();
    capsule.direction = engine::CapsuleCollider::Axis::x;
    capsule.radius = p.diameter * 0.5f;
    capsule.height = p.length;
    // The cylinder stands along y, so its length goes into y and the 90 degrees about z lay it
    // along x, the axis the capsule uses.
    visual("Bark", &o, engine::MeshShape::cylinder, {0, 0, 0}, {p.diameter, p.length, p.diameter},
           palette_.wood, {0.0f, 0.0f, 90.0f});
}

void CourseBuilder::bridge(const CoursePiece& p) {
    // The position is the middle of the span at ground height. The deck is 0.3 m thick and centred
    // 0.15 m down, so its top is flush with the strips, and its 2 m of extra length put 1 m on
    // each bank.
    engine::GameObject& o = node("Bridge", nullptr, p.position, p.yaw);
    // The deck rests on the banks at both ends.
    solid_box("Deck", &o, {0.0f, -0.15f, 0.0f}, {p.width, 0.3f, p.length + 2.0f}, palette_.wood);
    for (float side : {-1.0f, 1.0f}) {
        // Shifted out by half the rail's own thickness, so the inner faces stand at the deck's
        // edges and the full width stays open to drive on.
        solid_box("Rail", &o, {side * (p.width * 0.5f + 0.1f), k_rail_height * 0.5f, 0.0f},
                  {0.2f, k_rail_height, p.length + 2.0f}, palette_.wood);
        for (int k = 0; k <= 2; ++k) {
            // Gives -0.5, 0 and 0.5 of the length: a pier at each end and one in the middle. The
            // division must stay in floats, or the middle pier would fall on the first.
            const float z = (static_cast<float>(k) / 2.0f - 0.5f) * p.length;
            visual("Pier", &o, engine::MeshShape::box,
                   {side * (p.width * 0.5f - 0.3f), -0.3f - k_moor_depth * 0.5f, z},
                   {0.4f, k_moor_depth, 0.4f}, palette_.wood);
        }
    }
    // As long as the gap between the banks and six times the bridge's width, so that the water
    // runs on to both sides. It has no collider: what falls in sinks through to the moor.
    visual("River", &o, engine::MeshShape::plane, {0.0f, k_water_level, 0.0f},
           {p.width * 6.0f, 1.0f, p.length}, palette_.water)
        .get_component<engine::MeshRenderer>()
        ->material.smoothness = 0.9f;
}

void CourseBuilder::water(const CoursePiece& p) {
    // A sheet 7 cm above the ground, high enough not to flicker against it. It has no collider, so
    // vehicles drive through it on the strip below.
    engine::GameObject& o = visual("Water Splash", nullptr, engine::MeshShape::plane,
                                   p.position + glm::vec3(0.0f, 0.07f, 0.0f),
                                   {p.width, 1.0f, p.length}, palette_.water, {0.0f, p.yaw, 0.0f});
    auto* m = o.get_component<engine::MeshRenderer>();
    m->material.smoothness = 0.95f;
    m->cast_shadows = false;
}

engine::GameObject& CourseBuilder::plate(const std::string& name, glm::vec3 at) {
    engine::GameObject& o = node(name, nullptr, at);
    auto& trigger = o.add_component<engine::BoxCollider>();
    trigger.is_trigger = true;
    // Tall, so a vehicle that takes the plate on a bump or a jump still
    // presses it.
    trigger.size = {8.0f, 5.0f, k_plate_length};
    // Half the trigger's height, so it reaches from the ground to 5 m up. At 8 m it is also wider
    // than the 3 m plate one sees, so passing close beside the plate counts too.
    trigger.center = {0.0f, 2.5f, 0.0f};
    visual("Plate Top", &o, engine::MeshShape::box, {0.0f, 0.02f, 0.0f},
           {3.0f, 0.05f, k_plate_length}, {0.95f, 0.75f, 0.05f, 1.0f})
        .get_component<engine::MeshRenderer>()
        ->material.emission =
        set_ == CourseSet::night ? engine::Color(0.35f, 0.25f, 0.0f, 1.0f) : engine::colors::clear;
    return o;
}

void CourseBuilder::lift(const CoursePiece& p) {
    // At rest the platform lies `height` down in its pit; raised, its top is
    // level with the ground.
    engine::GameObject& o =
        solid_box("Lift", nullptr,
                  p.position + glm::vec3(0.0f, -k_platform_thickness * 0.5f - p.height, 0.0f),
                  {p.width - 0.1f, k_platform_thickness, p.length - 0.1f},
                  {0.55f, 0.55f, 0.6f, 1.0f}, {0.0f, p.yaw, 0.0f});
    auto& body = o.add_component<engine::Rigidbody>();
    // Kinematic, so the script moves the platform; as a free body it would drop into the pit or
    // give way under a vehicle.
    body.set_kinematic(true);
    auto& lift = o.add_component<game::Lift>();
    // The travel must equal the depth at rest. With a height of 2 the centre starts at -2.2 and
    // the top at -2, so a rise of 2 ends flush with the ground. The 0.1 m taken off the sides
    // leaves 5 cm of play all round.
    lift.LiftHeight = p.height;
    // Its top is 10 cm below the resting platform's underside, so the two do not touch, and a
    // vehicle that drops into the pit lands on it.
    visual("Pit Floor", nullptr, engine::MeshShape::box,
           p.position + glm::vec3(0.0f, -p.height - k_platform_thickness - 0.3f, 0.0f),
           {p.width, 0.4f, p.length}, palette_.bank, {0.0f, p.yaw, 0.0f})
        .add_component<engine::BoxCollider>();
    auto& pressure = plate("Lift Plate", p.plate).add_component<game::PressurePlate>();
    // The plate has its own place in the record, apart from the lift, and this listener is the
    // link between them that is made here.
    pressure.onPressed.add_listener(&lift, &game::Lift::LiftUp);
}

void CourseBuilder::shaking(const CoursePiece& p) {
    // At rest the platform's top lies `height` below the ground; at the top
    // of its travel it is level with it.
    engine::GameObject& o =
        solid_box("Shaking Platform", nullptr,
                  p.position + glm::vec3(0.0f, -k_platform_thickness * 0.5f - p.height, 0.0f),
                  {p.width - 0.1f, k_platform_thickness, p.length - 0.1f},
                  {0.5f, 0.42f, 0.3f, 1.0f}, {0.0f, p.yaw, 0.0f});
    auto& body = o.add_component<engine::Rigidbody>();
    body.set_kinematic(true);
    auto& platform = o.add_component<game::ShakingPlatform>();
    platform.ShakingSpeed = p.speed;
    // The same height sets how deep the platform rests and how far it travels; with different
    // values it would stop short of the ground or rise above it.
    platform.ShakingHeight = p.height;
    platform.PhaseOffset = p.phase;
    visual("Pit Floor", nullptr, engine::MeshShape::box,
           p.position + glm::vec3(0.0f, -p.height - k_platform_thickness - 0.3f, 0.0f),
           {p.width, 0.4f, p.length}, palette_.bank, {0.0f, p.yaw, 0.0f})
        .add_component<engine::BoxCollider>();
    auto& pressure = plate("Shaking Plate", p.plate).add_component<game::PressurePlate>();
    pressure.onPressed.add_listener(&platform, &game::ShakingPlatform::StartShaking);
}

void CourseBuilder::crash(const CoursePiece& p) {
    engine::GameObject& o = node("Crash Barrel", nullptr, p.position, p.yaw);
    // The node stays unscaled at the barrel's foot, so the collider takes its size here and is
    // raised by half the height below, to match the drum.
    o.add_component<engine::BoxCollider>().size = {p.width, p.height, p.length};
    // Running into it ends the run on the wreck screen.
    o.add_component<game::GameOver>();
    o.get_component<engine::BoxCollider>()->center = {0.0f, p.height * 0.5f, 0.0f};
    visual("Drum", &o, engine::MeshShape::cylinder, {0.0f, p.height * 0.5f, 0.0f},
           {p.width, p.height, p.length}, {0.85f, 0.12f, 0.08f, 1.0f});
    // Two per cent wider than the drum, so that the band stands out from it; at equal width the
    // two surfaces would flicker.
    visual("Band", &o, engine::MeshShape::cylinder, {0.0f, p.height * 0.6f, 0.0f},
           {p.width * 1.02f, p.height * 0.15f, p.length * 1.02f}, {0.95f, 0.95f, 0.9f, 1.0f})
        .get_component<engine::MeshRenderer>()
        ->material.emission =
        set_ == CourseSet::night ? engine::Color(0.3f, 0.3f, 0.28f, 1.0f) : engine::colors::clear;
}

void CourseBuilder::wall(const CoursePiece& p) {
    build_course_wall(world_, &root_, p, palette_.rock);
}

void CourseBuilder::lamp(glm::vec3 foot, int index) {
    engine::GameObject& o = node("Lamp " + std::to_string(index + 1), nullptr, foot);
    // Beside the causeway the post goes down its bank to the moor.
    const float post = k_lamp_height + k_moor_depth;
    const float post_middle = (k_lamp_height - k_moor_depth) * 0.5f;
    o.add_component<engine::CapsuleCollider>().radius = 0.12f;
    o.get_component<engine::CapsuleCollider>()->height = post;
    o.get_component<engine::CapsuleCollider>()->center = {0.0f, post_middle, 0.0f};
    visual("Post", &o, engine::MeshShape::cylinder, {0.0f, post_middle, 0.0f}, {0.18f, post, 0.18f},
           {0.15f, 0.15f, 0.16f, 1.0f});
    auto& head = visual("Lantern", &o, engine::MeshShape::sphere, {0.0f, k_lamp_height, 0.0f},
                        {0.5f, 0.5f, 0.5f}, palette_.lamp_light);
    auto* m = head.get_component<engine::MeshRenderer>();
    m->material.emission = palette_.lamp_light;
    m->cast_shadows = false;
    engine::GameObject& glow = node("Lamp Light", &o, {0.0f, k_lamp_height - 0.3f, 0.0f});
    auto& light = glow.add_component<engine::Light>();
    light.type = engine::Light::Type::point;
    light.color = palette_.lamp_light;
    light.intensity = set_ == CourseSet::night ? 2.2f : 0.8f;
    light.range = 16.0f;
}

void CourseBuilder::edge_markers(const LevelRecordData& level) {
    int index = 0;
    for (const GroundStrip& s : level.ground) {
        const float length = glm::distance(s.from, s.to);
        if (length <= 0.0f) {
            continue;
        }
        const glm::vec2 along = (s.to - s.from) / length;
        const glm::vec2 across(along.y, -along.x);
        const int count = std::max(1, static_cast<int>(std::floor(length / k_marker_spacing)));
        const float step = length / static_cast<float>(count);
        for (int k = 0; k <= count; ++k) {
            for (float side : {-1.0f, 1.0f}) {
                const glm::vec2 at = s.from + along * (step * static_cast<float>(k)) +
                                     across * (side * (s.width * 0.5f + k_marker_outside));
                // Where strips overlap at a bend, one strip's edge lies on
                // the other's road: no post there.
                bool on_road = false;
                for (const GroundStrip& other : level.ground) {
                    on_road = on_road ||
                              (&other != &s &&
                               distance_to_segment(at, other.from, other.to) < other.width * 0.5f);
                }
                if (!on_road) {
                    edge_marker(at, index++);
                }
            }
        }
    }
}

void CourseBuilder::edge_marker(glm::vec2 at, int index) {
    engine::GameObject& o =
        node("Edge Marker " + std::to_string(index + 1), nullptr, {at.x, 0.0f, at.y});
    if (set_ == CourseSet::night) {
        // A dark post with a reflector that glows amber as if it gave back
        // the headlights from afar: a row of them draws the bend before
        // the lights reach it.
        visual("Post", &o, engine::MeshShape::box, {0.0f, k_night_post_height * 0.5f, 0.0f},
               {0.14f, k_night_post_height, 0.14f}, {0.85f, 0.85f, 0.82f, 1.0f});
        auto* m = visual("Reflector", &o, engine::MeshShape::box,
                         {0.0f, k_night_post_height - 0.15f, 0.0f}, {0.2f, 0.22f, 0.2f},
                         {1.0f, 0.62f, 0.15f, 1.0f})
                      .get_component<engine::MeshRenderer>();
        m->material.emission = {1.0f, 0.55f, 0.12f, 1.0f};
        m->cast_shadows = false;
        return;
    }
    // A snow pole, white below and red above: the red reads against white
    // drifts, the white against a dark bank, both against a pale sky. Two
    // boxes, since a course carries dozens.
    visual("Pole", &o, engine::MeshShape::box, {0.0f, k_snow_pole_height * 0.5f, 0.0f},
           {0.12f, k_snow_pole_height, 0.12f}, {0.95f, 0.95f, 0.95f, 1.0f});
    visual("Band", &o, engine::MeshShape::box, {0.0f, k_snow_pole_height * 0.75f, 0.0f},
           {0.14f, k_snow_pole_height * 0.5f, 0.14f}, {0.90f, 0.12f, 0.08f, 1.0f});
}

void CourseBuilder::finish(const LevelRecordData& level) {
    engine::GameObject& line =
        node("Finish Line", nullptr, level.finish + glm::vec3(0.0f, 2.0f, 0.0f), level.finish_yaw);
    line.set_tag(k_finish_tag);
    auto& trigger = line.add_component<engine::BoxCollider>();
    trigger.is_trigger = true;
    trigger.size = {level.finish_width, 4.0f, 1.0f};
    const float w = level.finish_width;
    const bool night = set_ == CourseSet::night;
    for (int k = 0; k < 8; ++k) {
        // A chequered stripe across the way.
        const float x = (static_cast<float>(k) + 0.5f) / 8.0f * w - w * 0.5f;
        visual("Stripe", &line, engine::MeshShape::box, {x, -1.98f, 0.0f}, {w / 8.0f, 0.03f, 1.0f},
               k % 2 == 0 ? engine::Color(0.92f, 0.92f, 0.92f, 1.0f)
                          : engine::Color(0.08f, 0.08f, 0.08f, 1.0f));
    }
    // An arch of two towers and a banner, standing out of the course's
    // ends: at night it glows (emission carries through the dark where no
    // light reaches that far), by day its red reads against snow and sky.
    // The pieces have no collider; the line is a trigger only.
    const engine::Color red{0.90f, 0.14f, 0.10f, 1.0f};
    const engine::Color glow_red =
        night ? engine::Color(0.85f, 0.10f, 0.06f, 1.0f) : engine::colors::clear;
    const float ground = -2.0f;  // the line's object floats 2 m up
    for (float side : {-1.0f, 1.0f}) {
        auto* tower = visual("Post", &line, engine::MeshShape::box,
                             {side * (w * 0.5f + 0.3f), ground + k_arch_height * 0.5f, 0.0f},
                             {0.6f, k_arch_height, 0.6f}, red)
                          .get_component<engine::MeshRenderer>();
        tower->material.emission = glow_red;
    }
    auto& banner =
        visual("Banner", &line, engine::MeshShape::box, {0.0f, ground + k_arch_height - 0.6f, 0.0f},
               {w + 1.2f, 1.2f, 0.3f}, {0.95f, 0.95f, 0.95f, 1.0f});
    for (int k = 0; k < 8; ++k) {
        // The banner's chequer, the same as the line's: it says "finish"
        // from far off.
        const float x = (static_cast<float>(k) + 0.5f) / 8.0f * w - w * 0.5f;
        if (k % 2 == 1) {
            visual("Check", &line, engine::MeshShape::box,
                   {x, ground + k_arch_height - 0.6f, -0.2f}, {w / 8.0f, 1.0f, 0.1f},
                   {0.06f, 0.06f, 0.06f, 1.0f});
        }
    }
    if (night) {
        banner.get_component<engine::MeshRenderer>()->material.emission = {0.9f, 0.9f, 0.8f, 1.0f};
    }
}

}  // namespace content
