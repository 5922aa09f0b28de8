#include "content/vehicles/offroad_truck.h"

#include <array>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "game/vehicle/offroad_car_controller.h"

namespace content {

namespace {

constexpr engine::Color k_paint{0.78f, 0.36f, 0.12f, 1.0f};  // rust orange
constexpr engine::Color k_glass{0.16f, 0.20f, 0.24f, 1.0f};
constexpr engine::Color k_rubber{0.08f, 0.08f, 0.08f, 1.0f};
constexpr engine::Color k_rim{0.55f, 0.55f, 0.58f, 1.0f};
constexpr engine::Color k_lens_glow{1.0f, 0.95f, 0.8f, 1.0f};
constexpr float k_headlight_range = 40.0f;  // metres
constexpr float k_headlight_cone = 50.0f;   // degrees, whole cone
constexpr float k_headlight_pitch = 6.0f;   // degrees down, to light the track ahead
constexpr float k_rim_share = 0.6f;         // rim diameter as a share of the tyre's
// The visible tyre sits this far outboard of its wheel collider's hub, so it
// stands clear of the body like an off-road truck's; the physics is the same.
constexpr float k_tyre_outset = 0.3f;

engine::MeshRenderer& mesh(engine::GameObject& o, engine::MeshShape shape, engine::Color color) {
    auto& m = o.add_component<engine::MeshRenderer>();
    m.shape = shape;
    m.material.color = color;
    return m;
}

void add_body_box(engine::World& world, engine::GameObject& root, const char* name,
                  const OffroadTruckSettings::Box& box, engine::Color color) {
    engine::GameObject& o = world.create(name, &root);
    o.transform().local_position = box.position;
    o.transform().local_scale = box.size;
    o.add_component<engine::BoxCollider>();
    mesh(o, engine::MeshShape::box, color);
}

}  // namespace

void build_offroad_truck(engine::World& world, engine::GameObject& root,
                         OffroadTruckSettings settings) {
    for (const std::string& e : check(settings)) {
        engine::log_error(e);
    }
    root.set_tag("Player");

    auto& body = root.add_component<engine::Rigidbody>();
    body.set_mass(settings.mass);
    body.set_drag(settings.drag);
    body.set_angular_drag(settings.angular_drag);

    add_body_box(world, root, "Chassis", settings.chassis, k_paint);
    add_body_box(world, root, "Cabin", settings.cabin, k_paint);
    // Windows: a dark band round the cabin, drawn only.
    {
        engine::GameObject& glass = world.create("Windows", &root);
        glass.transform().local_position = settings.cabin.position + glm::vec3(0.0f, 0.12f, 0.0f);
        glass.transform().local_scale = settings.cabin.size * glm::vec3(1.01f, 0.45f, 1.01f);
        mesh(glass, engine::MeshShape::box, k_glass);
    }

    engine::GameObject& marker = world.create("CenterOfMass", &root);
    marker.transform().local_position = settings.center_of_mass;

    auto& controller = root.add_component<OffroadCarController>();
    controller.MotorPower = settings.MotorPower;
    controller.SteeringAngle = settings.SteeringAngle;
    controller.BrakingTorque = settings.BrakingTorque;
    controller.MaxSpeed = settings.MaxSpeed;
    controller.CenterOfMass = marker.transform();

    const std::array<const char*, 4> corner_names{"FL", "FR", "RL", "RR"};
    for (std::size_t i = 0; i < settings.wheels.size(); ++i) {
        const OffroadTruckSettings::Wheel& w = settings.wheels[i];
        const std::string tag = i < corner_names.size() ? corner_names[i] : std::to_string(i + 1);

        engine::GameObject& tyre = world.create("Tyre " + tag, &root);
        const float outboard = (w.position.x < 0.0f ? -1.0f : 1.0f) * k_tyre_outset;
        engine::GameObject& rubber = world.create("Rubber", &tyre);
        // A cylinder stands on y; the tyre's axle is x.
        rubber.transform().local_position = {outboard, 0.0f, 0.0f};
        rubber.transform().set_local_euler_angles({0.0f, 0.0f, 90.0f});
        rubber.transform().local_scale = {2.0f * settings.wheel_radius, settings.wheel_width,
                                          2.0f * settings.wheel_radius};
        mesh(rubber, engine::MeshShape::cylinder, k_rubber);
        engine::GameObject& rim = world.create("Rim", &tyre);
        rim.transform().local_position = {outboard, 0.0f, 0.0f};
        rim.transform().set_local_euler_angles({0.0f, 0.0f, 90.0f});
        rim.transform().local_scale = {2.0f * settings.wheel_radius * k_rim_share,
                                       settings.wheel_width * 1.02f,
                                       2.0f * settings.wheel_radius * k_rim_share};
        mesh(rim, engine::MeshShape::cylinder, k_rim);

        engine::GameObject& hub = world.create("Wheel " + tag, &root);
        hub.transform().local_position = w.position;
        tyre.transform().local_position =
            w.position - glm::vec3(0.0f, settings.suspension_distance, 0.0f);
        auto& wheel = hub.add_component<engine::WheelCollider>();
        wheel.radius = settings.wheel_radius;
        wheel.suspension_distance = settings.suspension_distance;
        wheel.spring = settings.spring;
        wheel.damper = settings.damper;
        wheel.friction = settings.tyre_friction;
        wheel.roll_influence = settings.roll_influence;
        wheel.wheel_damping_rate = settings.wheel_damping_rate;
        wheel.model = tyre.transform();
        controller.Wheels.push_back(Offroad_Wheel{wheel, w.steering, 0.0f});
    }

    const glm::vec3 front =
        settings.chassis.position + glm::vec3(0.0f, 0.1f, settings.chassis.size.z * 0.5f + 0.02f);
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject& lamp = world.create(side < 0 ? "Headlight L" : "Headlight R", &root);
        lamp.transform().local_position =
            front + glm::vec3(side * settings.chassis.size.x * 0.33f, 0, 0);
        lamp.transform().set_local_euler_angles({k_headlight_pitch, 0.0f, 0.0f});
        auto& light = lamp.add_component<engine::Light>();
        light.type = engine::Light::Type::spot;
        light.range = k_headlight_range;
        light.spot_angle = k_headlight_cone;
        light.intensity = 2.0f;
        engine::GameObject& lens = world.create("Lens", &lamp);
        lens.transform().local_scale = {0.3f, 0.18f, 0.05f};
        auto& glow = mesh(lens, engine::MeshShape::box, engine::colors::white);
        glow.material.emission = k_lens_glow;
        glow.cast_shadows = false;
    }
}

namespace {
[[maybe_unused]] const bool k_registered = engine::Resources::global().add(
    k_offroad_truck, [](engine::World& world, engine::GameObject& root) {
        build_offroad_truck(world, root, load_offroad_truck_settings());
    });
}  // namespace

}  // namespace content
