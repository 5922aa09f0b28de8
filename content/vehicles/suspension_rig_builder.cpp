/*
 * Builds a vehicle's visible running gear out of simple shapes: axle beams, hubs, arms, absorbers,
 * drive shafts and steering. Parts are placed by where they belong on the vehicle; a small maker
 * turns that into each parent's space and returns the pose for further parts to hang on. The
 * references and rest places collected on the way make up the rig that SuspensionOffroadCar's
 * element types describe. Rods, arms and absorbers are built without their final aim, so the rig
 * has to be built first and then posed, which turns each pair of parts to face one another.
 */
#include "content/vehicles/suspension_rig_builder.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicle/suspension_offroad_car.h"

namespace content {

namespace {

using engine::GameObject;
using engine::MeshShape;

constexpr engine::Color k_axle{0.28f, 0.28f, 0.30f, 1.0f};
constexpr engine::Color k_steel{0.55f, 0.56f, 0.60f, 1.0f};
constexpr engine::Color k_chrome{0.85f, 0.86f, 0.88f, 1.0f};
// Also used for the marks on the flanges, the steering shaft and the rim of the steering wheel.
constexpr engine::Color k_absorber{0.12f, 0.12f, 0.13f, 1.0f};
constexpr engine::Color k_spring{0.86f, 0.18f, 0.10f, 1.0f};
constexpr engine::Color k_rubber{0.07f, 0.07f, 0.07f, 1.0f};
constexpr engine::Color k_rim{0.62f, 0.62f, 0.66f, 1.0f};

// Rig dimensions, metres.
constexpr float k_tube = 0.13f;           // axle tube diameter
constexpr float k_diff = 0.36f;           // differential housing diameter
constexpr float k_arm_inset = 0.45f;      // trailing arms' distance inboard of the wheel
// Holds for the first two axles; the third takes half its distance to the second instead.
constexpr float k_arm_reach = 0.9f;       // trailing arms' length, fore and aft
constexpr float k_absorber_foot = 0.08f;  // lower absorber mount above the hub
// Measured from the differential's centre. The housing reaches 0.18 and a flange is 0.05 thick, so
// at 0.22 the flange's near face is at 0.195, clear of the housing by 0.015.
constexpr float k_flange_gap = 0.22f;     // drive-shaft flanges off the differentials
// The kingpin itself is drawn 0.1 inboard of the hub, so a rod end lies 0.23 inboard in all: a
// half track of 0.9 puts it at 0.67 from the middle.
constexpr float k_tie_rod_inset = 0.13f;  // tie-rod ends inboard of the kingpins
constexpr float k_tie_rod_back = 0.2f;    // and behind them
constexpr float k_column_drop = 0.35f;    // the steering column's foot below the wheel
constexpr float k_column_reach = 0.45f;   // and ahead of it
// The model is scaled by the wheel radius over k_collider_radius_share, so the drawn radius is the
// settings' radius only while half of this diameter equals that share. Change the two together.
constexpr float k_model_tyre = 0.8f;      // tyre diameter in the wheel model (radius 0.4)
constexpr float k_model_rim = 0.5f;       // rim diameter in the wheel model
// Must be at least 2, since the coils' spacing divides by one less than this.
constexpr int k_spring_coils = 6;

// A pose in the vehicle root's space, tracked while building so every part
// can be placed by where it should be on the vehicle.
struct Pose {
    // Defaults to the vehicle's own origin and axes; glm's quaternion takes w first, so this is no
    // rotation.
    glm::vec3 p{0.0f};
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    // Takes off the parent's position, then undoes its rotation. For a parent whose z points to
    // the vehicle's right, a point 1 m to its right comes out as (0, 0, 1). Scale is not tracked,
    // so no part may be placed this way below a scaled node; the wheel model, the one scaled node,
    // carries plain meshes only.
    glm::vec3 local_point(glm::vec3 root_point) const { return glm::inverse(q) * (root_point - p); }
    glm::quat local_rotation(glm::quat root_rotation) const {
        return glm::inverse(q) * root_rotation;
    }
};

// An object together with where it stands on the vehicle. The pointer does not own: the world
// created the object.
struct Node {
    GameObject* object;
    Pose pose;
    engine::Transform& transform() const { return object->transform(); }
    // Lets a node be assigned straight to the rig's reference fields.
    operator engine::Ref<engine::Transform>() const { return object->transform(); }  // NOLINT
};

const glm::quat k_identity{1.0f, 0.0f, 0.0f, 0.0f};
// A cylinder stands on y; these lay it along z or x.
const glm::quat k_along_z = engine::math::euler(90.0f, 0.0f, 0.0f);
// This turns y to -x rather than +x, which makes no difference to a cylinder.
const glm::quat k_along_x = engine::math::euler(0.0f, 0.0f, 90.0f);

// Creates parts and keeps their poses in step, so nothing has to be read back from a transform
// while building. What it returns can serve as the parent of the next part.
class RigMaker {
  public:
    // The root gets the default pose, so all positions are relative to the vehicle wherever it
    // stands in the world.
    RigMaker(engine::World& world, GameObject& root) : world_(world), root_{&root, Pose{}} {}

    const Node& root() const { return root_; }

    // A part placed by its pose on the vehicle.
    Node part(const std::string& name, const Node& parent, glm::vec3 root_position,
              glm::quat root_rotation = k_identity) {
        GameObject& o = world_.create(name, parent.object);
        // Position and rotation are given on the vehicle and converted here, so a part can move to
        // another parent without new numbers.
        o.transform().set_local_position(parent.pose.local_point(root_position));
        o.transform().set_local_rotation(parent.pose.local_rotation(root_rotation));
        return Node{&o, Pose{root_position, root_rotation}};
    }
    // A part placed by its position in its parent's space, exactly, for the
    // parts whose local positions the rig's geometry steps rewrite.
    Node local_part(const std::string& name, const Node& parent, glm::vec3 local_position,
                    glm::quat root_rotation = k_identity) {
        GameObject& o = world_.create(name, parent.object);
        o.transform().set_local_position(local_position);
        // Mind the two spaces: the position is the parent's, the rotation still the vehicle's.
        // Left at its default, the rotation makes the part stand square to the vehicle even under
        // a turned parent.
        o.transform().set_local_rotation(parent.pose.local_rotation(root_rotation));
        return Node{&o, Pose{parent.pose.p + parent.pose.q * local_position, root_rotation}};
    }
    // A mesh in its parent's own space.
    void mesh(const Node& parent, MeshShape shape, glm::vec3 local_position,
              glm::quat local_rotation, glm::vec3 scale, engine::Color color) {
        // The shape gets an object of its own, so its scale does not reach the parts that hang on
        // the same parent.
        GameObject& o = world_.create("Mesh", parent.object);
        o.transform().set_local_position(local_position);
        o.transform().set_local_rotation(local_rotation);
        o.transform().set_local_scale(scale);
        auto& m = o.add_component<engine::MeshRenderer>();
        m.shape = shape;
        m.material.color = color;
    }
    // A rod of `length` from the parent's origin along its +z.
    void rod_z(const Node& parent, float length, float diameter, engine::Color color,
               float start = 0.0f) {
        // A cylinder is centred on its origin, so it is moved by half its length to begin at the
        // parent. A length of 0.38 gives a centre at 0.19 and an end at 0.38.
        mesh(parent, MeshShape::cylinder, {0.0f, 0.0f, start + 0.5f * length}, k_along_z,
             {diameter, length, diameter}, color);
    }
    // A flange turning about the parent's z, with a mark to show it turn.
    void flange(const Node& parent, float diameter, engine::Color color) {
        mesh(parent, MeshShape::cylinder, {}, k_along_z, {diameter, 0.05f, diameter}, color);
        // The mark is 0.07 thick against the disc's 0.05, so it stands 0.01 proud on both faces.
        // It reaches from 0.075 to 0.525 of the diameter, just past the rim, and so can be seen
        // from the side too.
        mesh(parent, MeshShape::box, {0.0f, 0.3f * diameter, 0.0f}, k_identity,
             {0.25f * diameter, 0.45f * diameter, 0.07f}, k_absorber);
    }

  private:
    engine::World& world_;
    Node root_;
};

// Turns z from one point toward the other. The points must differ, and the line between them must
// not run along `up`, or the rotation is not defined.
glm::quat facing(glm::vec3 from, glm::vec3 to, glm::vec3 up) {
    return engine::math::look_rotation(to - from, up);
}

// One axle: a left and a right wheel joined by a beam.
struct Axle {
    // The right wheel is the next index, which relies on the settings listing wheels in left and
    // right pairs.
    std::size_t left;  // index of its left wheel
    float z;           // fore and aft, metres
    float top;         // height of the suspension's top
    float hub;         // height of the wheels' centres at rest
    float half_track;  // T: the wheels' distance from the middle
    bool front;
};

// In the order of the settings' wheels: front, rear, rear-rear, left before right. Six tags go
// with the three axles the arrays hold.
const char* k_tags[] = {"FL", "FR", "RL", "RR", "RRL", "RRR"};

}  // namespace

// Needs four or six wheels, in left and right pairs from front to back, and a wheel object for
// each. The first two axles are read without a check by the transfer case and the drive shafts,
// and the local arrays hold three. The front axle must come first, as it is the one given knuckles
// and steering.
SuspensionRig build_suspension_rig(engine::World& world, GameObject& root, const VehicleSettings& s,
                                   float rest_drop, const std::vector<GameObject*>& wheel_objects) {
    SuspensionRig rig;
    const float w0 = s.rig.suspension_width;
    const float a0 = s.rig.absorbers_offset;
    rig.suspension_width = w0;
    rig.absorbers_offset = a0;
    // Both are scale factors for the wheel model, not metres.
    rig.wheels_radius = s.wheel_radius / game::SuspensionOffroadCar::k_collider_radius_share;
    rig.wheels_width = s.wheel_width / k_wheel_model_width;
    rig.wheels.resize(s.wheels.size());
    game::OtherOffroadElements& e = rig.elements;

    RigMaker make(world, root);
    const Node& body = make.root();
    const std::size_t axle_count = s.wheels.size() / 2;
    std::array<Axle, 3> axles{};
    for (std::size_t k = 0; k < axle_count; ++k) {
        // An axle is read from its left wheel alone and the right side is mirrored from it. With
        // the left wheel at (-0.9, -0.1, 1.45) and a rest drop of 0.3, the half track is 0.9 and
        // the hub height -0.4.
        const VehicleSettings::Wheel& left = s.wheels[2 * k];
        axles[k] = Axle{2 * k,
                        left.position.z,
                        left.position.y,
                        left.position.y - rest_drop,
                        std::abs(left.position.x),
                        k == 0};
    }

    // The transfer case sits between the front and rear axles; the frame
    // rails beside it move out with the track width.
    const float middle_z = 0.5f * (axles[0].z + axles[1].z);
    // Halfway between the first two axles, even when there is a third, and 0.12 above the front
    // hubs. Axles at 1.45 and -1.4 put it at z = 0.025.
    const glm::vec3 centre{0.0f, axles[0].hub + 0.12f, middle_z};
    e.CenterDefPos = centre;
    const Node centre_middle = make.local_part("CenterMiddle", body, centre);
    make.mesh(centre_middle, MeshShape::box, {}, k_identity, {0.34f, 0.3f, 0.5f}, k_axle);
    e.CenterMiddle = centre_middle;
    // Half the distance between the first two axles, so the rails end well short of both: 1.425
    // for axles at 1.45 and -1.4.
    const float rail_length = 0.5f * (axles[0].z - axles[1].z);
    for (float side : {-1.0f, 1.0f}) {
        const Node rail = make.local_part(side < 0 ? "CenterLeft" : "CenterRight", centre_middle,
                                          {side * w0, 0.0f, 0.0f});
        make.mesh(rail, MeshShape::box, {}, k_identity, {0.08f, 0.12f, rail_length}, k_steel);
        (side < 0 ? e.CenterLeft : e.CenterRight) = rail;
    }

    // Each axle's left beam piece, kept because the differential rides on it and the drive shafts
    // must end on the same object.
    std::array<Node, 3> beams{};
    for (std::size_t k = 0; k < axle_count; ++k) {
        const Axle& ax = axles[k];
        const float t = ax.half_track;
        // What remains of the half track once the rig's sideways shift is taken off. The stored
        // rest places use it without the shift, while the parts are placed with it: t = 0.9 and w0
        // = 0.1 give b = 0.8 and a left piece at -0.8 - 0.1 = -0.9.
        const float b = t - w0;
        // The beam runs from the left wheel to the right one, its z across
        // the vehicle; the front one's up is the vehicle's backward.
        const glm::quat beam_rotation = engine::math::look_rotation(
            {1.0f, 0.0f, 0.0f}, ax.front ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0));
        const char* names[3][3] = {{"FrontLeftAxle", "FrontMiddleAxle", "FrontRightAxle"},
                                   {"RearLeftAxle", "RearMiddleAxle", "RearRightAxle"},
                                   {"RearRearLeftAxle", "RearRearMiddleAxle", "RearRearRightAxle"}};
        const glm::vec3 left_def{-b, ax.hub, ax.z};
        const glm::vec3 middle_def{0.0f, 0.0f, 2.0f * b};
        const Node left =
            make.local_part(names[k][0], body, left_def + glm::vec3(-w0, 0, 0), beam_rotation);
        // Positioned along the beam's z, but left square to the vehicle by the default rotation.
        // With b = 0.8 and w0 = 0.1 it lies 1.7 along from -0.9, at x = 0.8. The right piece's x
        // is therefore the vehicle's x, and its w0 brings it to 0.9.
        const Node middle = make.local_part(names[k][1], left, middle_def + glm::vec3(0, 0, w0));
        const Node right = make.local_part(names[k][2], middle, {w0, 0.0f, 0.0f});
        beams[k] = left;
        // The tube and differential ride on the beam; the middle and right
        // pieces carry short tubes that cover the joints as the track widens.
        make.rod_z(left, 2.0f * b + w0, k_tube, k_axle);
        // The left piece starts at -t, so t along its z is the middle of the vehicle.
        make.mesh(left, MeshShape::sphere, {0.0f, 0.0f, t}, k_identity, glm::vec3(k_diff), k_axle);
        // The long tube ends at this piece's centre. The sleeve, 15 % thicker, covers 0.25 to
        // either side, and the right piece's tube begins 0.3 inboard of the wheel, so the joint
        // stays closed for a shift of up to 0.55.
        make.mesh(middle, MeshShape::cylinder, {0.0f, 0.0f, 0.0f}, k_along_x,
                  {k_tube * 1.15f, 0.5f, k_tube * 1.15f}, k_axle);
        make.mesh(right, MeshShape::cylinder, {-0.15f, 0.0f, 0.0f}, k_along_x,
                  {k_tube, 0.3f, k_tube}, k_axle);
        if (k == 0) {
            e.FrontLeftAxle = left;
            e.FrontMiddleAxle = middle;
            e.FrontRightAxle = right;
            e.FrontLeftAxleDefPos = left_def;
            e.FrontMiddleAxleDefPos = middle_def;
        } else if (k == 1) {
            e.RearLeftAxle = left;
            e.RearMiddleAxle = middle;
            e.RearRightAxle = right;
            e.RearLeftAxleDefPos = left_def;
            e.RearMiddleAxleDefPos = middle_def;
        } else {
            // Set for a third axle only; the posing step checks the rear-rear shaft's ends before
            // using them.
            e.RearRearLeftAxle = left;
            e.RearRearMiddleAxle = middle;
            e.RearRearRightAxle = right;
            e.RearRearLeftAxleDefPos = left_def;
            e.RearRearMiddleAxleDefPos = middle_def;
        }

        for (int side_index = 0; side_index < 2; ++side_index) {
            const std::size_t i = ax.left + static_cast<std::size_t>(side_index);
            const float s_sign = side_index == 0 ? -1.0f : 1.0f;
            const std::string tag = k_tags[i];
            game::OffroadWheel& wheel = rig.wheels[i];
            const glm::vec3 hub_at{s_sign * t, ax.hub, ax.z};
            // Each side hangs on the beam piece at its own end, so a wheel goes along when that
            // piece is moved sideways.
            const Node& end = side_index == 0 ? left : right;
            // Placed with no rotation on the vehicle, which undoes the beam's turn: everything
            // below the mount can use the vehicle's axes.
            const Node mount = make.part("Hub Mount " + tag, end, hub_at);

            // The hub spins about the axle; the wheel model hangs on it.
            const glm::quat axle_out = engine::math::euler(0.0f, 90.0f, 0.0f);  // z to +x
            // Hubs hang on the mount directly, except on the front axle, where a knuckle comes
            // between so that turning it steers the hub and wheel.
            Node steer_parent = mount;
            if (ax.front) {
                const Node knuckle = make.part("Knuckle " + tag, mount, hub_at);
                make.mesh(knuckle, MeshShape::cylinder, {-s_sign * 0.1f, 0.0f, 0.0f}, k_identity,
                          {0.12f, 0.34f, 0.12f}, k_steel);
                // The steering arm, reaching back from the knuckle: centred at z = -0.1 and 0.25
                // long, it ends at -0.225, just beyond the tie-rod end at -0.2.
                make.mesh(
                    knuckle, MeshShape::box,
                    {-s_sign * (0.1f + 0.5f * k_tie_rod_inset), -0.05f, -0.5f * k_tie_rod_back},
                    k_identity, {0.05f, 0.05f, k_tie_rod_back + 0.05f}, k_steel);
                wheel.Knuckle = knuckle;
                steer_parent = knuckle;
                // Hangs on the mount, not on the knuckle, so it does not swing when the wheel
                // steers.
                const Node joint = make.part("Joint " + tag, mount,
                                             hub_at + glm::vec3(-s_sign * 0.24f, 0, 0), axle_out);
                make.flange(joint, 0.18f, k_chrome);
                wheel.SteeringJoint2 = joint;
            }
            // The hub's z points to the vehicle's right on both sides, so the same turn about z
            // rolls the left and right wheels the same way.
            const Node hub = make.part("Hub " + tag, steer_parent, hub_at, axle_out);
            make.flange(hub, 0.26f, k_steel);
            wheel.SteeringJoint1 = hub;
            const Node model = make.part("Wheel Model " + tag, hub, hub_at, axle_out);
            // The axle is the model's z, so the radius scales x and y and the width scales z.
            model.transform().set_local_scale(
                {rig.wheels_radius, rig.wheels_radius, rig.wheels_width});
            make.mesh(model, MeshShape::cylinder, {}, k_along_z,
                      {k_model_tyre, 1.0f * k_wheel_model_width, k_model_tyre}, k_rubber);
            make.mesh(model, MeshShape::cylinder, {}, k_along_z,
                      {k_model_rim, 1.04f * k_wheel_model_width, k_model_rim}, k_rim);
            // A bar across the rim that shows the wheel turning. Tyre, rim and bar are 1.0, 1.04
            // and 1.08 of the model's width, so each stands out from the one before and none is
            // buried.
            make.mesh(model, MeshShape::box, {}, k_identity,
                      {0.1f, k_model_rim * 0.96f, 1.08f * k_wheel_model_width}, {s.trim, 1.0f});
            wheel.Wheel = model;

            // The physics wheel: its object's rest place is the data's
            // position less the rig's sideways shift.
            GameObject* collider_object = wheel_objects[i];
            // The shift is taken off toward the middle on either side: with w0 = 0.1, x = 0.9
            // becomes 0.8 and -0.9 becomes -0.8. The object itself is set to the full position on
            // the next line.
            wheel.WheelColliderDefPos = s.wheels[i].position - glm::vec3(s_sign * w0, 0.0f, 0.0f);
            collider_object->transform().set_local_position(s.wheels[i].position);
            // An object without a collider leaves the reference unset; the drawn parts are built
            // all the same.
            if (auto* collider = collider_object->get_component<engine::WheelCollider>()) {
                wheel.wheelCollider = collider;
            }

            // Trailing arms: from the frame to the axle beside the wheel.
            const float reach = (ax.front ? -1.0f : 1.0f) *
                                (k == 2 ? 0.5f * (axles[1].z - axles[2].z) : k_arm_reach);
            // Front arms reach back and the others forward, toward the middle of the vehicle. For
            // a third axle the reach is half the gap to the second, so axles at -1.0 and -2.2 give
            // 0.6 and the arm stays between them.
            const Node arm1 = make.part("Arm1 " + tag, body,
                                        {s_sign * (t - k_arm_inset), ax.hub + 0.05f, ax.z + reach});
            const Node arm2 =
                make.part("Arm2 " + tag, mount, {s_sign * (t - k_arm_inset), ax.hub, ax.z});
            // Each half is 0.08 longer than half the reach, so the two overlap by about 0.16 and
            // can slide as the axle moves: a reach of 0.9 gives two halves of 0.53.
            const float arm_half = 0.5f * std::abs(reach) + 0.08f;
            make.mesh(arm1, MeshShape::box, {0.0f, 0.0f, 0.5f * arm_half}, k_identity,
                      {0.07f, 0.07f, arm_half}, k_steel);
            make.mesh(arm2, MeshShape::box, {0.0f, 0.0f, 0.5f * arm_half}, k_identity,
                      {0.09f, 0.05f, arm_half}, k_axle);
            wheel.Arm1 = arm1;
            wheel.Arm2 = arm2;

            // The absorber: the body tube hangs from the frame, the rod
            // stands on the axle; the spring runs between them.
            const glm::vec3 foot{s_sign * (t - a0), ax.hub + k_absorber_foot, ax.z};
            // Straight above the foot by the spring's rest length plus its end gap. The posing
            // step takes the gap off and divides by the rest length, so the spring's scale comes
            // out as 1 here.
            const glm::vec3 head =
                foot + glm::vec3(0.0f,
                                 game::SuspensionOffroadCar::k_spring_rest_length +
                                     game::SuspensionOffroadCar::k_spring_end_gap,
                                 0.0f);
            const Node up = make.part("AbsorberUp " + tag, body, head, k_identity);
            const Node down = make.part("AbsorberDown " + tag, mount, foot, k_identity);
            make.rod_z(up, 0.32f, 0.1f, k_absorber);
            make.rod_z(down, 0.38f, 0.045f, k_chrome);
            // Hangs on the upper tube and so turns with it; its coils are laid along z, the one
            // axis the posing step stretches.
            const Node spring = make.local_part("Spring " + tag, up, {0.0f, 0.0f, 0.05f});
            for (int c = 0; c < k_spring_coils; ++c) {
                // The first coil is at 0 and the last exactly at the rest length, with five equal
                // steps between the six.
                const float z = game::SuspensionOffroadCar::k_spring_rest_length *
                                static_cast<float>(c) / static_cast<float>(k_spring_coils - 1);
                make.mesh(spring, MeshShape::cylinder, {0.0f, 0.0f, z}, k_along_z,
                          {0.17f, 0.03f, 0.17f}, k_spring);
            }
            wheel.AbsorberUp = up;
            wheel.AbsorberDown = down;
            wheel.Spring = spring;
            // The offset cancels, leaving the head at b from the middle: with t = 0.9, a0 = 0.2
            // and w0 = 0.1 the head is at 0.7, and 0.7 - (0.1 - 0.2) = 0.8.
            wheel.AbsorberUpDefPos = head - glm::vec3(s_sign * (w0 - a0), 0.0f, 0.0f);
        }
    }

    // Drive shafts from the transfer case to each differential, and from
    // the rear differential on to the rear-rear one.
    const auto shaft = [&](const char* prefix, const Node& from_parent, glm::vec3 from,
                           const Node& to_parent, glm::vec3 to, std::array<Node, 4>& out) {
        const glm::vec3 up{0.0f, 1.0f, 0.0f};
        const float length = glm::distance(from, to);
        const std::string p(prefix);
        // Pieces 1 and 2 start at `from` and move with its parent; 3 and 4 start at `to` and move
        // with the other. The outer numbers are the flanges and the inner ones the two half rods.
        out[0] = make.part(p + "1", from_parent, from, facing(from, to, up));
        out[1] = make.part(p + "2", from_parent, from, facing(from, to, up));
        out[2] = make.part(p + "3", to_parent, to, facing(to, from, up));
        out[3] = make.part(p + "4", to_parent, to, facing(to, from, up));
        make.flange(out[0], 0.15f, k_steel);
        make.flange(out[3], 0.15f, k_steel);
        // Both halves run 0.05 past the middle. The second is a little thicker, so the first
        // disappears into it, and the shaft stays whole when its ends move apart slightly.
        make.rod_z(out[1], 0.5f * length + 0.05f, 0.06f, k_chrome);
        make.rod_z(out[2], 0.5f * length + 0.05f, 0.07f, k_steel);
    };
    // Shared by all the shafts and overwritten by each call, so its nodes must be copied to their
    // fields before the next one.
    std::array<Node, 4> cardan{};
    // The transfer case is 0.5 deep, so 0.28 from its centre puts the flange 0.03 beyond its face.
    // The far end stops behind the front differential.
    shaft("FrontCardan", centre_middle, centre + glm::vec3(0, 0, 0.28f), beams[0],
          {0.0f, axles[0].hub, axles[0].z - k_flange_gap}, cardan);
    e.FrontCardan1 = cardan[0];
    e.FrontCardan2 = cardan[1];
    e.FrontCardan3 = cardan[2];
    e.FrontCardan4 = cardan[3];
    shaft("RearCardan", centre_middle, centre - glm::vec3(0, 0, 0.28f), beams[1],
          {0.0f, axles[1].hub, axles[1].z + k_flange_gap}, cardan);
    e.RearCardan1 = cardan[0];
    e.RearCardan2 = cardan[1];
    e.RearCardan3 = cardan[2];
    e.RearCardan4 = cardan[3];
    if (axle_count > 2) {
        // Both ends ride on axles: it leaves the rear differential on its back side and meets the
        // front side of the third.
        shaft("RearRearCardan", beams[1], {0.0f, axles[1].hub, axles[1].z - k_flange_gap}, beams[2],
              {0.0f, axles[2].hub, axles[2].z + k_flange_gap}, cardan);
        e.RearRearCardan1 = cardan[0];
        e.RearRearCardan2 = cardan[1];
        e.RearRearCardan3 = cardan[2];
        e.RearRearCardan4 = cardan[3];
    }

    // Steering: the box on the left frame rail ahead of the front axle,
    // its arm pushing a drag link to the left knuckle; a tie rod joins the
    // knuckles behind the axle.
    const Axle& front = axles[0];
    const glm::vec3 box_at{-(front.half_track - 0.55f), front.hub + 0.22f, front.z + 0.32f};
    e.SteeringDefPos = box_at;
    const Node steering = make.local_part("Steering", body, box_at);
    make.mesh(steering, MeshShape::box, {}, k_identity, {0.16f, 0.16f, 0.22f}, k_axle);
    e.Steering = steering;
    const Node rod = make.part("SteeringRod", steering, box_at + glm::vec3(0, -0.1f, 0));
    // Runs from -0.01 to 0.23 along x, which covers the drag link's joint at 0.22.
    make.mesh(rod, MeshShape::box, {0.11f, 0.0f, 0.0f}, k_identity, {0.24f, 0.05f, 0.05f}, k_steel);
    e.SteeringRod = rod;
    const Node tie3 = make.part("TieRod3", rod, box_at + glm::vec3(0.22f, -0.1f, 0));
    // The loop's knuckle nodes are gone by now, so they are made again from the stored references.
    // The poses must repeat those the knuckles were built with, or the rod ends below would be
    // misplaced.
    const Node knuckle_left{&rig.wheels[0].Knuckle->game_object(),
                            Pose{{-front.half_track, front.hub, front.z}, k_identity}};
    const Node knuckle_right{&rig.wheels[1].Knuckle->game_object(),
                             Pose{{front.half_track, front.hub, front.z}, k_identity}};
    const glm::vec3 drag_end{-front.half_track + 0.1f + k_tie_rod_inset, front.hub + 0.12f,
                             front.z + 0.12f};
    const Node tie4 = make.part("TieRod4", knuckle_left, drag_end);
    const glm::vec3 tie_left{-front.half_track + 0.1f + k_tie_rod_inset, front.hub - 0.05f,
                             front.z - k_tie_rod_back};
    const glm::vec3 tie_right{front.half_track - 0.1f - k_tie_rod_inset, front.hub - 0.05f,
                              front.z - k_tie_rod_back};
    const Node tie1 = make.part("TieRod1", knuckle_left, tie_left);
    const Node tie2 = make.part("TieRod2", knuckle_right, tie_right);
    // Half the distance plus 0.04 for each rod, so the halves overlap by 0.08. For a half track of
    // 0.9 the tie-rod ends are 1.34 apart and each half is 0.71 long.
    const float drag_half = 0.5f * glm::distance(tie3.pose.p, drag_end) + 0.04f;
    const float tie_half = 0.5f * glm::distance(tie_left, tie_right) + 0.04f;
    make.rod_z(tie1, tie_half, 0.045f, k_steel);
    make.rod_z(tie2, tie_half, 0.04f, k_chrome);
    make.rod_z(tie3, drag_half, 0.045f, k_steel);
    make.rod_z(tie4, drag_half, 0.04f, k_chrome);
    e.TieRod1 = tie1;
    e.TieRod2 = tie2;
    e.TieRod3 = tie3;
    e.TieRod4 = tie4;

    // The steering column: its foot under the dashboard, tilted up toward
    // the wheel; the pivot turns with the steering and the wheel follows.
    const glm::vec3 wheel_at = s.rig.steering_wheel;
    const glm::vec3 foot = wheel_at + glm::vec3(0.0f, -k_column_drop, k_column_reach);
    const glm::vec3 column_dir = glm::normalize(wheel_at - foot);
    // Lays the column's y along its length. The forward given is the cross product of the
    // vehicle's right and that direction, so it is square to the column and the up is met exactly.
    const Node column = make.part(
        "Steering Column", body, foot,
        engine::math::look_rotation(glm::cross(glm::vec3(1, 0, 0), column_dir), column_dir));
    // local_part takes a rotation on the vehicle, so the column's own is multiplied in; it cancels
    // again, leaving the Euler angles as the pivot's local rotation.
    const Node pivot = make.local_part("SteeringShaft2", column, {},
                                       column.pose.q * engine::math::euler(90.0f, 270.0f, 0.0f));
    const Node shaft1 = make.part("SteeringShaft1", column, foot);
    // About 0.57 long, from the foot to the wheel. It is built along the vehicle's z and points at
    // the wheel only after posing.
    make.rod_z(shaft1, glm::distance(foot, wheel_at), 0.05f, k_absorber);
    e.SteeringShaft2 = pivot;
    e.SteeringShaft1 = shaft1;
    e.SteeringWheelDefPos = wheel_at;
    const Node steering_wheel = make.local_part("SteeringWheel", body, wheel_at);
    make.mesh(steering_wheel, MeshShape::cylinder, {}, k_along_z, {0.38f, 0.035f, 0.38f},
              k_absorber);
    // Posing turns the wheel's z toward the column's foot, so -0.03 puts the spoke and the hub on
    // the driver's side.
    make.mesh(steering_wheel, MeshShape::box, {0.0f, 0.0f, -0.03f}, k_identity,
              {0.36f, 0.05f, 0.025f}, k_chrome);
    make.mesh(steering_wheel, MeshShape::cylinder, {0.0f, 0.0f, -0.03f}, k_along_z,
              {0.1f, 0.05f, 0.1f}, {s.paint, 1.0f});
    e.SteeringWheel = steering_wheel;
    return rig;
}

// Aims the paired parts at each other from their present world positions, so the rig must be
// complete and the root where it is meant to stand. Turning a part about its own origin moves
// neither end of its pair, so the two halves can be turned one after the other.
void pose_rig_at_rest(SuspensionRig& rig, const GameObject& root) {
    using Part = engine::Ref<engine::Transform>;
    // Does nothing when either part is missing, which covers pieces a vehicle does not have.
    const auto face = [](const Part& a, const Part& b, glm::vec3 up) {
        if (a && b) {
            a->set_rotation(engine::math::look_rotation(b->position() - a->position(), up));
        }
    };
    const glm::vec3 forward = root.transform().forward();
    const glm::vec3 world_up{0.0f, 1.0f, 0.0f};
    game::OtherOffroadElements& e = rig.elements;
    for (game::OffroadWheel& w : rig.wheels) {
        // The vehicle's forward serves as up because absorbers stand nearly upright; the world's
        // up would lie along them and leave their roll undefined.
        face(w.AbsorberUp, w.AbsorberDown, forward);
        face(w.AbsorberDown, w.AbsorberUp, forward);
        // Checked here although `face` checks too, because the parents are read before that call
        // is made.
        if (w.Arm1 && w.Arm2) {
            face(w.Arm1, w.Arm2, w.Arm1->parent()->up());
            face(w.Arm2, w.Arm1, w.Arm2->parent()->up());
        }
        if (w.AbsorberUp && w.AbsorberDown && w.Spring) {
            const float length =
                glm::distance(w.AbsorberUp->position(), w.AbsorberDown->position());
            // Stretches z alone, so the coils keep their diameter. A length of the end gap plus
            // half the rest length gives 0.5.
            w.Spring->set_local_scale({1.0f, 1.0f,
                                       (length - game::SuspensionOffroadCar::k_spring_end_gap) /
                                           game::SuspensionOffroadCar::k_spring_rest_length});
        }
    }
    // Both halves take their roll from the flange on the axle, so they turn together; the world's
    // up stands in when that flange is missing.
    face(e.FrontCardan2, e.FrontCardan3, e.FrontCardan4 ? e.FrontCardan4->up() : world_up);
    face(e.FrontCardan3, e.FrontCardan2, e.FrontCardan4 ? e.FrontCardan4->up() : world_up);
    face(e.RearCardan2, e.RearCardan3, e.RearCardan4 ? e.RearCardan4->up() : world_up);
    face(e.RearCardan3, e.RearCardan2, e.RearCardan4 ? e.RearCardan4->up() : world_up);
    // Absent on a vehicle with two axles. Both end flanges are needed, as each half takes its roll
    // from the flange at its own end.
    if (e.RearRearCardan1 && e.RearRearCardan4) {
        face(e.RearRearCardan2, e.RearRearCardan3, e.RearRearCardan1->up());
        face(e.RearRearCardan3, e.RearRearCardan2, e.RearRearCardan4->up());
    }
    const glm::vec3 right = e.SteeringShaft2 ? e.SteeringShaft2->right() : glm::vec3(1, 0, 0);
    face(e.SteeringWheel, e.SteeringShaft1, right);
    // The shaft looks the opposite way to the wheel, so its up is reversed as well; the two then
    // share the same sideways axis.
    face(e.SteeringShaft1, e.SteeringWheel, -right);
    face(e.TieRod1, e.TieRod2, world_up);
    face(e.TieRod2, e.TieRod1, world_up);
    face(e.TieRod3, e.TieRod4, world_up);
    face(e.TieRod4, e.TieRod3, world_up);
}

}  // namespace content
