/*
 * Turns a vehicle's settings into game objects under a given root, either as a drivable vehicle
 * with physics and behaviours or as a bare model for show. Registration stores two builders per
 * catalogue entry, and each loads the settings when it runs and hands them to the same build
 * routine. That routine makes the body and headlights first, then the wheel objects, then the
 * suspension rig that is placed around them, and last the behaviours that take over the rig's
 * parts. A single drivable flag decides at each stage whether colliders, lights and controllers
 * are added, so both forms share one visible shape.
 */
#include "content/vehicles/vehicle_builder.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/vehicles/suspension_rig_builder.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "engine/core/game_object.h"
#include "engine/core/player_avatar.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "game/vehicle/offroad_car_controller.h"
#include "game/vehicle/suspension_offroad_car.h"
#include "game/vehicle/vehicle_handling.h"

namespace content {

namespace {

using Part = VehicleSettings::Part;

constexpr engine::Color k_glass{0.16f, 0.20f, 0.24f, 1.0f};
constexpr engine::Color k_dark{0.08f, 0.08f, 0.08f, 1.0f};
constexpr engine::Color k_metal{0.55f, 0.55f, 0.58f, 1.0f};
constexpr engine::Color k_lamp{0.9f, 0.12f, 0.08f, 1.0f};
constexpr engine::Color k_lens_glow{1.0f, 0.95f, 0.8f, 1.0f};
constexpr float k_gravity = 9.81f;          // m/s^2, for the springs' sag at rest
constexpr float k_headlight_range = 40.0f;  // metres
constexpr float k_headlight_cone = 50.0f;   // degrees, whole cone
constexpr float k_headlight_pitch = 6.0f;   // degrees down, to light the track ahead
constexpr float k_rim_share = 0.6f;         // rim diameter as a share of the tyre's

// Paint and trim come from the vehicle's own settings and are made opaque here; the other
// materials look the same on every vehicle.
engine::Color colour_of(const VehicleSettings& s, Part::Material m) {
    switch (m) {
        case Part::Material::paint:
            return {s.paint, 1.0f};
        case Part::Material::trim:
            return {s.trim, 1.0f};
        case Part::Material::glass:
            return k_glass;
        case Part::Material::dark:
            return k_dark;
        case Part::Material::metal:
            return k_metal;
        case Part::Material::lamp:
            return k_lamp;
    }
    // Reached only by a value outside the enumeration. Without a default case, a compiler can warn
    // when a new material is not handled above.
    return engine::colors::white;
}

engine::MeshShape shape_of(Part::Shape shape) {
    switch (shape) {
        case Part::Shape::box:
            return engine::MeshShape::box;
        case Part::Shape::cylinder:
            return engine::MeshShape::cylinder;
        case Part::Shape::sphere:
            return engine::MeshShape::sphere;
    }
    return engine::MeshShape::box;
}

// Returns the renderer so that callers can go on to set emission or shadows on it.
engine::MeshRenderer& mesh(engine::GameObject& o, engine::MeshShape shape, engine::Color color) {
    auto& m = o.add_component<engine::MeshRenderer>();
    m.shape = shape;
    m.material.color = color;
    return m;
}

// How far below the top of its suspension a wheel's centre rests when the
// vehicle stands on level ground: the spring is relaxed at full extension
// and carries its share of the weight.
float rest_drop(const VehicleSettings& s) {
    // Newtons per wheel, with the weight shared equally wherever the centre of mass lies. A 1200
    // kg vehicle on four wheels gives 1200 * 9.81 / 4 = 2943 N.
    const float load = s.mass * k_gravity / static_cast<float>(s.wheels.size());
    // With a spring of 20000 N/m that load compresses it by about 0.147 m, so a 0.3 m suspension
    // rests about 0.153 m below its top. The clamp keeps a spring too soft for the load at full
    // compression, a drop of 0, instead of lifting the wheel above the top.
    const float sag = std::clamp(load / s.spring, 0.0f, s.suspension_distance);
    return s.suspension_distance - sag;
}

// Wheels past the sixth are named by their one-based number, so index 6 gives "7". The tags assume
// the settings list wheels front to rear, left before right.
std::string wheel_tag(std::size_t i) {
    static constexpr std::array<const char*, 6> k_tags{"FL", "FR", "RL", "RR", "RRL", "RRR"};
    return i < k_tags.size() ? k_tags[i] : std::to_string(i + 1);
}

// Returns the parent of the visible parts, which the suspension behaviour later receives as its
// CarBody.
engine::GameObject& build_body(engine::World& world, engine::GameObject& root,
                               const VehicleSettings& s, bool drivable) {
    engine::GameObject& body = world.create("CarBody", &root);
    for (std::size_t i = 0; i < s.body.size(); ++i) {
        const Part& part = s.body[i];
        engine::GameObject& o = world.create("Part " + std::to_string(i + 1), &body);
        o.transform().set_local_position(part.position);
        o.transform().set_local_euler_angles(part.euler);
        o.transform().set_local_scale(part.size);
        auto& m = mesh(o, shape_of(part.shape), colour_of(s, part.material));
        if (part.material == Part::Material::lamp) {
            // A dimmed copy of the lamp colour, its red of 0.9 becoming 0.54, so lamps show in the
            // dark without a light of their own.
            m.material.emission = k_lamp * 0.6f;
        }
        // The colliders stand apart from the body's meshes, so hiding the
        // body (the rig's tuning panel can) leaves the vehicle on its wheels.
        if (drivable && part.collide) {
            // Takes the part's index, so numbers can skip: if only parts 1 and 3 collide, the
            // hulls are "Hull 1" and "Hull 3". The part's local pose serves unchanged under the
            // root because CarBody is given no offset of its own.
            engine::GameObject& hull = world.create("Hull " + std::to_string(i + 1), &root);
            hull.transform().set_local_position(part.position);
            hull.transform().set_local_euler_angles(part.euler);
            hull.transform().set_local_scale(part.size);
            hull.add_component<engine::BoxCollider>();
        }
    }
    return body;
}

void build_headlights(engine::World& world, engine::GameObject& root, const VehicleSettings& s,
                      bool drivable) {
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject& lamp = world.create(side < 0 ? "Headlight L" : "Headlight R", &root);
        // The absolute value makes the sign of the setting irrelevant: an x of 0.6 or -0.6 puts
        // the left lamp at -0.6 and the right at 0.6.
        lamp.transform().set_local_position(
            {side * std::abs(s.headlight.x), s.headlight.y, s.headlight.z});
        // From a lamp 0.9 m up, the beam's axis meets level ground about 8.6 m ahead. The lens is
        // a child and tilts with it.
        lamp.transform().set_local_euler_angles({k_headlight_pitch, 0.0f, 0.0f});
        if (drivable) {
            auto& light = lamp.add_component<engine::Light>();
            light.type = engine::Light::Type::spot;
            light.range = k_headlight_range;
            light.spot_angle = k_headlight_cone;
            light.intensity = 2.0f;
        }
        engine::GameObject& lens = world.create("Lens", &lamp);
        lens.transform().set_local_scale({0.3f, 0.18f, 0.05f});
        auto& glow = mesh(lens, engine::MeshShape::box, engine::colors::white);
        glow.material.emission = k_lens_glow;
        // The lens sits at the light's own position, where its shadow would fall across the beam.
        glow.cast_shadows = false;
    }
}

}  // namespace

void build_vehicle(engine::World& world, engine::GameObject& root, VehicleSettings settings,
                   bool drivable) {
    // Problems are logged under the root's name and the build carries on regardless.
    for (const std::string& e : check(settings, root.name())) {
        engine::log_error(e);
    }
    const VehicleSettings& s = settings;
    engine::GameObject& car_body = build_body(world, root, s, drivable);
    build_headlights(world, root, s, drivable);

    // Stays null for a model; the wheel loop below must skip non-drivable vehicles before it
    // touches this.
    game::OffroadCarController* controller = nullptr;
    if (drivable) {
        root.set_tag("Player");
        // The engine's declaration of the same: the keys drive this vehicle.
        root.add_component<engine::PlayerAvatar>();
        auto& body = root.add_component<engine::Rigidbody>();
        body.vehicle_sound = true;
        body.set_mass(s.mass);
        body.set_drag(s.drag);
        body.set_angular_drag(s.angular_drag);

        // A child object, so the point the controller is given moves and turns with the vehicle.
        engine::GameObject& marker = world.create("CenterOfMass", &root);
        marker.transform().set_local_position(s.center_of_mass);

        controller = &root.add_component<game::OffroadCarController>();
        controller->MotorPower = s.MotorPower;
        controller->SteeringAngle = s.SteeringAngle;
        controller->BrakingTorque = s.BrakingTorque;
        controller->MaxSpeed = s.MaxSpeed;
        controller->CenterOfMass = marker.transform();
    }

    // The wheels' objects: a wheel collider each on the drivable vehicle;
    // the rig places them and poses every visible part from them.
    std::vector<engine::GameObject*> wheel_objects;
    for (std::size_t i = 0; i < s.wheels.size(); ++i) {
        engine::GameObject& hub = world.create("Wheel " + wheel_tag(i), &root);
        wheel_objects.push_back(&hub);
        if (!drivable) {
            continue;
        }
        auto& wheel = hub.add_component<engine::WheelCollider>();
        wheel.radius = s.wheel_radius;
        wheel.suspension_distance = s.suspension_distance;
        wheel.spring = s.spring;
        wheel.damper = s.damper;
        wheel.friction = s.tyre_friction;
        wheel.roll_influence = s.roll_influence;
        wheel.wheel_damping_rate = s.wheel_damping_rate;
        // Added in the order of the settings, the same order as wheel_objects, so an index means
        // the same wheel in both lists.
        controller->Wheels.push_back(game::Offroad_Wheel{wheel, s.wheels[i].steering, 0.0f});
    }
    SuspensionRig rig = build_suspension_rig(world, root, s, rest_drop(s), wheel_objects);
    // Must come before the wheels are moved out of the rig below. A model gets no further posing
    // here.
    pose_rig_at_rest(rig, root);
    if (!drivable) {
        return;
    }
    auto& handling = root.add_component<game::VehicleHandling>();
    handling.SteerAtTopSpeed = s.handling.steer_at_top_speed;
    handling.SteerRate = s.handling.steer_rate;
    handling.CentreRate = s.handling.centre_rate;
    handling.YawDamping = s.handling.yaw_damping;
    handling.RollDamping = s.handling.roll_damping;
    handling.SnowGrip = s.handling.snow_grip;
    auto& suspension = root.add_component<game::SuspensionOffroadCar>();
    suspension.Wheels = std::move(rig.wheels);
    suspension.otherElements = rig.elements;
    suspension.CarBody = car_body;
    suspension.SteeringAngleMultiplier = s.rig.steering_wheel_turn;
    suspension.SuspensionWidth = rig.suspension_width;
    suspension.AbsorbersOffset = rig.absorbers_offset;
    suspension.WheelsRadius = rig.wheels_radius;
    suspension.WheelsWidth = rig.wheels_width;
    suspension.SteeringSpeed = s.rig.steering_speed;
    // Built as the geometry says: nothing for the validation step to re-apply.
    suspension.remember_applied_geometry();
}

// Returns false, with nothing registered, when the index is at or past the catalogue's end; index
// 2 needs at least three entries.
bool register_vehicle(engine::Resources& resources, std::size_t catalogue_index,
                      std::string_view data_file) {
    if (catalogue_index >= k_vehicles.size()) {
        engine::log_error("register_vehicle: no catalogue entry " +
                          std::to_string(catalogue_index));
        return false;
    }
    const VehicleEntry& entry = k_vehicles[catalogue_index];
    // An owned copy for the builders to capture, because they can run after the text behind
    // data_file is gone.
    const std::string file(data_file);
    resources.add(std::string(entry.template_name),
                  [file](engine::World& world, engine::GameObject& root) {
                      build_vehicle(world, root, load_vehicle_settings(file), true);
                  });
    resources.add(std::string(entry.model_template),
                  [file](engine::World& world, engine::GameObject& root) {
                      build_vehicle(world, root, load_vehicle_settings(file), false);
                  });
    return true;
}

}  // namespace content
