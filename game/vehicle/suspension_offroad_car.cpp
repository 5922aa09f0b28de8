/*
 * Poses a vehicle's visible suspension, drive shafts and steering from its wheel colliders, and
 * applies the tuning sizes to the parts. Each physics step carries the wheel state forward, then
 * either poses the parts at once or, while nothing is drawn, records the inputs in a ring that
 * refresh_view replays later. Replay runs several steps because some parts read the pose left by
 * the step before. The methods that change geometry flush this ring first. Validate reports
 * missing parts and applies changed sizes; the panel edits the same sizes live.
 */
#include "game/vehicle/suspension_offroad_car.h"

#include <array>
#include <cstddef>

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"

namespace game {

void describe([[maybe_unused]] engine::reflect::RecordBuilder<OffroadWheel>& r) {
    r.field("wheelCollider", &OffroadWheel::wheelCollider);
    r.field("SteeringJoint1", &OffroadWheel::SteeringJoint1);
    r.field("SteeringJoint2", &OffroadWheel::SteeringJoint2);
    r.field("Wheel", &OffroadWheel::Wheel);
    r.field("Arm1", &OffroadWheel::Arm1);
    r.field("Arm2", &OffroadWheel::Arm2);
    r.field("AbsorberUp", &OffroadWheel::AbsorberUp);
    r.field("AbsorberDown", &OffroadWheel::AbsorberDown);
    r.field("Spring", &OffroadWheel::Spring);
    r.field("Knuckle", &OffroadWheel::Knuckle);
    r.field("WCPosition", &OffroadWheel::WCPosition);
    r.field("WCRotation", &OffroadWheel::WCRotation);
    r.field("AngularVelocity", &OffroadWheel::AngularVelocity);
    r.field("AbsorberUpDefPos", &OffroadWheel::AbsorberUpDefPos);
    r.field("WheelColliderDefPos", &OffroadWheel::WheelColliderDefPos);
}

namespace {

using Part = engine::Ref<engine::Transform>;
using E = OtherOffroadElements;

// Every part of OtherOffroadElements by name, in declared order, with
// whether the rig needs it (rear-rear parts: with six wheels).
struct ElementEntry {
    const char* name;
    // A pointer to member, so one table works on whichever instance Validate checks and also
    // supplies the fields for describe.
    Part E::*part;
    // The rear-rear cardans are optional even with six wheels: DoCardans leaves that shaft's
    // halves alone unless its four parts are set.
    enum class Need { optional, always, six_wheels } need;
};
constexpr ElementEntry k_elements[] = {
    {"FrontCardan1", &E::FrontCardan1, ElementEntry::Need::always},
    {"FrontCardan2", &E::FrontCardan2, ElementEntry::Need::always},
    {"FrontCardan3", &E::FrontCardan3, ElementEntry::Need::always},
    {"FrontCardan4", &E::FrontCardan4, ElementEntry::Need::always},
    {"RearCardan1", &E::RearCardan1, ElementEntry::Need::always},
    {"RearCardan2", &E::RearCardan2, ElementEntry::Need::always},
    {"RearCardan3", &E::RearCardan3, ElementEntry::Need::always},
    {"RearCardan4", &E::RearCardan4, ElementEntry::Need::always},
    {"RearRearCardan1", &E::RearRearCardan1, ElementEntry::Need::optional},
    {"RearRearCardan2", &E::RearRearCardan2, ElementEntry::Need::optional},
    {"RearRearCardan3", &E::RearRearCardan3, ElementEntry::Need::optional},
    {"RearRearCardan4", &E::RearRearCardan4, ElementEntry::Need::optional},
    {"SteeringWheel", &E::SteeringWheel, ElementEntry::Need::always},
    {"SteeringRod", &E::SteeringRod, ElementEntry::Need::always},
    {"SteeringShaft1", &E::SteeringShaft1, ElementEntry::Need::always},
    {"SteeringShaft2", &E::SteeringShaft2, ElementEntry::Need::always},
    {"TieRod1", &E::TieRod1, ElementEntry::Need::always},
    {"TieRod2", &E::TieRod2, ElementEntry::Need::always},
    {"TieRod3", &E::TieRod3, ElementEntry::Need::always},
    {"TieRod4", &E::TieRod4, ElementEntry::Need::always},
    {"FrontLeftAxle", &E::FrontLeftAxle, ElementEntry::Need::always},
    {"FrontMiddleAxle", &E::FrontMiddleAxle, ElementEntry::Need::always},
    {"FrontRightAxle", &E::FrontRightAxle, ElementEntry::Need::always},
    {"CenterLeft", &E::CenterLeft, ElementEntry::Need::always},
    {"CenterRight", &E::CenterRight, ElementEntry::Need::always},
    {"CenterMiddle", &E::CenterMiddle, ElementEntry::Need::always},
    {"RearLeftAxle", &E::RearLeftAxle, ElementEntry::Need::always},
    {"RearMiddleAxle", &E::RearMiddleAxle, ElementEntry::Need::always},
    {"RearRightAxle", &E::RearRightAxle, ElementEntry::Need::always},
    {"RearRearLeftAxle", &E::RearRearLeftAxle, ElementEntry::Need::six_wheels},
    {"RearRearMiddleAxle", &E::RearRearMiddleAxle, ElementEntry::Need::six_wheels},
    {"RearRearRightAxle", &E::RearRearRightAxle, ElementEntry::Need::six_wheels},
    {"Steering", &E::Steering, ElementEntry::Need::always},
};

}  // namespace

void describe([[maybe_unused]] engine::reflect::RecordBuilder<OtherOffroadElements>& r) {
    for (const ElementEntry& e : k_elements) {
        // Part names come from the table, so an entry added there is both reachable by name and
        // checked by Validate.
        r.field(e.name, e.part);
    }
    r.field("FrontLeftAxleDefPos", &E::FrontLeftAxleDefPos);
    r.field("FrontMiddleAxleDefPos", &E::FrontMiddleAxleDefPos);
    r.field("RearLeftAxleDefPos", &E::RearLeftAxleDefPos);
    r.field("RearMiddleAxleDefPos", &E::RearMiddleAxleDefPos);
    r.field("RearRearLeftAxleDefPos", &E::RearRearLeftAxleDefPos);
    r.field("RearRearMiddleAxleDefPos", &E::RearRearMiddleAxleDefPos);
    r.field("SteeringDefPos", &E::SteeringDefPos);
    r.field("CenterDefPos", &E::CenterDefPos);
    r.field("SteeringWheelDefPos", &E::SteeringWheelDefPos);
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<SuspensionOffroadCar>& r) {
    SuspensionOffroadCar::describe(r);
}

void SuspensionOffroadCar::describe(engine::reflect::ClassBuilder<SuspensionOffroadCar>& r) {
    using C = SuspensionOffroadCar;
    r.field("Wheels", &C::Wheels);
    r.field("otherElements", &C::otherElements);
    r.field("CarBody", &C::CarBody);
    r.field("SteeringAngleMultiplier", &C::SteeringAngleMultiplier);
    r.field("SuspensionWidth", &C::SuspensionWidth);
    // The underscore twins hold the sizes last applied to the parts. Validate compares each size
    // with its twin to decide what to apply again.
    r.field("_suspensionWidth", &C::_suspensionWidth);
    r.field("WheelsRadius", &C::WheelsRadius);
    r.field("_wheelsRadius", &C::_wheelsRadius);
    r.field("WheelsWidth", &C::WheelsWidth);
    r.field("_wheelsWidth", &C::_wheelsWidth);
    r.field("FrontAxleOffset", &C::FrontAxleOffset);
    r.field("_frontAxleOffset", &C::_frontAxleOffset);
    r.field("RearAxlesOffset", &C::RearAxlesOffset);
    r.field("_rearAxlesOffset", &C::_rearAxlesOffset);
    r.field("RearRearAxlesOffset", &C::RearRearAxlesOffset);
    r.field("_rearRearAxlesOffset", &C::_rearRearAxlesOffset);
    r.field("CenterHeight", &C::CenterHeight);
    r.field("_centerHeight", &C::_centerHeight);
    r.field("AbsorbersOffset", &C::AbsorbersOffset);
    r.field("_absorbersOffset", &C::_absorbersOffset);
    r.field("SteeringWheelOffset_X", &C::SteeringWheelOffset_X);
    r.field("_steeringWheelOffset_X", &C::_steeringWheelOffset_X);
    r.field("SteeringWheelOffset_Y", &C::SteeringWheelOffset_Y);
    r.field("_steeringWheelOffset_Y", &C::_steeringWheelOffset_Y);
    r.field("SteeringWheelOffset_Z", &C::SteeringWheelOffset_Z);
    r.field("_steeringWheelOffset_Z", &C::_steeringWheelOffset_Z);
    r.field("SteeringSpeed", &C::SteeringSpeed);
    r.field("ShowGUI", &C::ShowGUI);
    r.field("SmoothedSteeringAngle", &C::SmoothedSteeringAngle);
    r.field("EVPConnected", &C::EVPConnected);
    r.op("Validate", &C::Validate);
}

namespace {

// "A faces B with up hint U".
void face(const Part& a, const Part& b, glm::vec3 up) {
    engine::Transform* from = a.get();
    engine::Transform* to = b.get();
    // A missing end leaves the part as it is, so callers can pass unset parts. Only the first part
    // turns; a pair that must face each other needs two calls.
    if (from && to) {
        from->set_rotation(engine::math::look_rotation(to->position() - from->position(), up));
    }
}

// A turn of `degrees` about z, made once for every part that takes it.
glm::quat about_z(float degrees) {
    return engine::math::angle_axis(degrees, {0, 0, 1});
}

// Turns a part by a turn about its own z axis, adding to its rotation.
void turn_z(const Part& p, const glm::quat& turn) {
    if (engine::Transform* t = p.get()) {
        // Multiplying on the right turns the part about its own z axis. On the left, the turn
        // would be about the parent's z axis instead.
        t->set_local_rotation(t->local_rotation() * turn);
    }
}

void set_local_position(const Part& p, glm::vec3 local) {
    if (engine::Transform* t = p.get()) {
        t->set_local_position(local);
    }
}

glm::vec3 up_of(const Part& p) {
    const engine::Transform* t = p.get();
    // World up stands in for an unset part, so callers always have a hint to pass to face.
    return t ? t->up() : glm::vec3(0, 1, 0);
}

glm::vec3 parent_up(const Part& p) {
    const engine::Transform* t = p.get();
    const engine::Transform* parent = t ? t->parent() : nullptr;
    // The parent's up is used because face overwrites the part's own rotation; the part's own up
    // would feed one step's result into the next.
    return parent ? parent->up() : glm::vec3(0, 1, 0);
}

// Side sign and axle shift of wheel i (front left, front right, rear left,
// rear right, rear-rear left, rear-rear right).
float side_of(std::size_t i) {
    // Even indexes are left wheels: wheel 2 gives -1, wheel 3 gives 1.
    return i % 2 == 0 ? -1.0f : 1.0f;
}

}  // namespace

void SuspensionOffroadCar::fixed_update() {
    const float dt = engine::time().fixed_delta_time();
    if (!Wheels.empty()) {
        if (engine::WheelCollider* first = Wheels[0].wheelCollider.get()) {
            // The displayed angle chases the first wheel's steer angle at a limited rate. With
            // SteeringSpeed 100 and a 0.02 second step it moves at most 2 degrees, so a jump from
            // 0 to 30 takes 15 steps.
            SmoothedSteeringAngle = engine::math::move_towards(
                SmoothedSteeringAngle, first->steer_angle, SteeringSpeed * dt);
        }
    }
    engine::World* world = engine::services().world;
    // Deferring needs a world to defer to and a rig that fits into StepInputs. A rig with too many
    // wheels or ancestors is posed at once even while undrawn, because record would cut off the
    // rest.
    if (!world || world->drawn() || Wheels.size() > k_recorded_wheels || !chain_recordable()) {
        for (OffroadWheel& wheel : Wheels) {
            carry_wheel(wheel);
            pose_wheel(wheel);
        }
        // Runs after the wheel loop, because the shafts are spun by the first wheel's
        // AngularVelocity from this same step.
        DoCardans(true);
        pose_linkage();
        return;
    }
    // Nothing draws: carry the step forward, record what its pose reads.
    for (OffroadWheel& wheel : Wheels) {
        // The joints add a turn to their rotation in each step, so they must advance even when
        // nothing is drawn. The other parts can be posed later from the recorded inputs.
        carry_wheel(wheel);
    }
    // Recorded before the flanges spin: DoCardans aims the shaft halves by the flanges as they
    // stood before this step's turn, and a replay has to see the same.
    record(recorded_[recorded_next_]);
    recorded_next_ = (recorded_next_ + 1) % k_replayed_steps;
    // The count stops at the ring's size; from then on each new step overwrites the oldest one.
    recorded_count_ = std::min(recorded_count_ + 1, k_replayed_steps);
    if (!Wheels.empty()) {
        spin_flanges(Wheels[0].AngularVelocity);
    }
    // One request covers the steps recorded until refresh_view clears the flag.
    if (!view_pending_) {
        view_pending_ = true;
        world->defer_view(*this);
    }
}

void SuspensionOffroadCar::refresh_view() {
    // Returns at once with nothing pending, so the geometry methods can call it unconditionally.
    if (!view_pending_) {
        return;
    }
    view_pending_ = false;
    // The replay overwrites the live state with old steps, so the present one is saved here and
    // put back after the loop.
    record(latest_);
    // The flanges now stand as the last step's spin left them.
    const auto flanges = spun_flanges();
    for (std::size_t i = 0; i < k_spun_flanges; ++i) {
        if (flanges[i]) {
            latest_.flanges[i] = flanges[i]->local_rotation();
        }
    }
    // Index of the oldest recorded step. In a ring of 4 with next at 1 and a count of 3 it is (1 +
    // 4 - 3) % 4 = 2, and the replay visits 2, 3, 0. Adding the size before subtracting keeps the
    // unsigned value from wrapping below zero.
    const std::size_t first =
        (recorded_next_ + k_replayed_steps - recorded_count_) % k_replayed_steps;
    for (std::size_t k = 0; k < recorded_count_; ++k) {
        // Oldest first, so a part that reads the pose of the step before finds it in place.
        restore(recorded_[(first + k) % k_replayed_steps]);
        pose_parts();
    }
    // Brings the recorded transforms, wheel positions and steering angle back to the present.
    // Parts outside the record keep the local pose that the last replayed step gave them.
    restore(latest_);
    recorded_count_ = 0;
}

void SuspensionOffroadCar::carry_wheel(OffroadWheel& wheel) {
    if (engine::WheelCollider* collider = wheel.wheelCollider.get()) {
        collider->get_world_pose(wheel.WCPosition, wheel.WCRotation);
    }
    // With EVPConnected set, AngularVelocity is not computed here, and the joints turn by whatever
    // value the field holds.
    if (!EVPConnected) {
        CalculateRotationSpeed(wheel);
    }
    DoSteeringJoints(wheel);
}

void SuspensionOffroadCar::pose_wheel(OffroadWheel& wheel) {
    DoAbsorbers(wheel);
    DoArms(wheel);
    DoSprings(wheel);
    if (engine::Transform* knuckle = wheel.Knuckle.get()) {
        // Uses the smoothed angle and not the collider's own, so the visible wheels turn at the
        // limited rate. Wheels without a knuckle are skipped.
        knuckle->set_local_euler_angles({0.0f, SmoothedSteeringAngle, 0.0f});
    }
}

void SuspensionOffroadCar::pose_linkage() {
    // The order is part of the result: DoSteeringWheel reads the pivot before DoSteering turns it.
    // Drawn steps and replayed ones share this method, so both give the same pose.
    DoSteeringWheel();
    DoTieRods();
    DoSteering();
    DoAxles();
}

void SuspensionOffroadCar::pose_parts() {
    for (OffroadWheel& wheel : Wheels) {
        pose_wheel(wheel);
    }
    // Passing false keeps the flanges from spinning again; restore has already set the rotation
    // recorded for this step.
    DoCardans(false);
    pose_linkage();
}

bool SuspensionOffroadCar::chain_recordable() const {
    std::size_t depth = 0;
    // The vehicle itself counts as one level, so a vehicle under a single parent has depth 2.
    for (const engine::Transform* t = &transform(); t; t = t->parent()) {
        ++depth;
    }
    return depth <= k_recorded_levels;
}

std::array<engine::Transform*, SuspensionOffroadCar::k_spun_flanges>
SuspensionOffroadCar::spun_flanges() const {
    const E& o = otherElements;
    // The order fixes which index in StepInputs belongs to which flange, so record and restore
    // must both go through this method. Unset parts give null entries, which the callers check.
    return {o.FrontCardan4.get(), o.FrontCardan1.get(),    o.RearCardan4.get(),
            o.RearCardan1.get(),  o.RearRearCardan1.get(), o.RearRearCardan4.get()};
}

void SuspensionOffroadCar::spin_flanges(float degrees) {
    // As DoCardans turns them, in its order.
    E& o = otherElements;
    // The angle is the turn for one physics step, not a rate per second.
    const glm::quat forwards = about_z(degrees);
    const glm::quat backwards = about_z(-degrees);
    turn_z(o.FrontCardan4, forwards);
    turn_z(o.FrontCardan1, backwards);
    turn_z(o.RearCardan4, forwards);
    turn_z(o.RearCardan1, backwards);
    turn_z(o.RearRearCardan1, backwards);
    turn_z(o.RearRearCardan4, backwards);
}

void SuspensionOffroadCar::record(StepInputs& in) const {
    // The whole chain, not only its top: in the gameplay scenes the vehicle
    // sits under "Cars", which never moves, while the vehicle itself does.
    std::size_t level = 0;
    for (const engine::Transform* t = &transform(); t && level < k_recorded_levels;
         t = t->parent(), ++level) {
        // Level 0 is the vehicle and higher levels are its ancestors. Local values are enough,
        // since the recorded levels together give the vehicle's place in the world.
        in.chain_positions[level] = t->local_position();
        in.chain_rotations[level] = t->local_rotation();
    }
    in.steering = SmoothedSteeringAngle;
    for (std::size_t i = 0; i < Wheels.size() && i < k_recorded_wheels; ++i) {
        const OffroadWheel& w = Wheels[i];
        // WCRotation is left out because the posing methods read only the position.
        in.wheel_positions[i] = w.WCPosition;
        // Each wheel takes two slots: wheel 2 uses joints 4 and 5. The value stored for an unset
        // joint is a filler that restore does not apply.
        in.joints[2 * i] = w.SteeringJoint1 ? w.SteeringJoint1->local_rotation() : glm::quat{};
        in.joints[2 * i + 1] = w.SteeringJoint2 ? w.SteeringJoint2->local_rotation() : glm::quat{};
    }
    const auto flanges = spun_flanges();
    for (std::size_t i = 0; i < k_spun_flanges; ++i) {
        in.flanges[i] = flanges[i] ? flanges[i]->local_rotation() : glm::quat{};
    }
}

void SuspensionOffroadCar::restore(const StepInputs& in) {
    std::size_t level = 0;
    for (engine::Transform* t = &transform(); t && level < k_recorded_levels;
         t = t->parent(), ++level) {
        // The ancestors are put back too, so world positions read while posing match the recorded
        // step. The values are local, so the order of the levels does not matter.
        t->set_local_position(in.chain_positions[level]);
        t->set_local_rotation(in.chain_rotations[level]);
    }
    SmoothedSteeringAngle = in.steering;
    for (std::size_t i = 0; i < Wheels.size() && i < k_recorded_wheels; ++i) {
        OffroadWheel& w = Wheels[i];
        w.WCPosition = in.wheel_positions[i];
        if (engine::Transform* j = w.SteeringJoint1.get()) {
            j->set_local_rotation(in.joints[2 * i]);
        }
        if (engine::Transform* j = w.SteeringJoint2.get()) {
            j->set_local_rotation(in.joints[2 * i + 1]);
        }
    }
    const auto flanges = spun_flanges();
    for (std::size_t i = 0; i < k_spun_flanges; ++i) {
        // The same null check as in record, so the filler stored for an unset flange goes nowhere.
        if (flanges[i]) {
            flanges[i]->set_local_rotation(in.flanges[i]);
        }
    }
}

void SuspensionOffroadCar::CalculateRotationSpeed(OffroadWheel& wheel) {
    const engine::WheelCollider* collider = wheel.wheelCollider.get();
    // Without a collider the last AngularVelocity stays, and DoSteeringJoints keeps turning by it.
    if (!collider) {
        return;
    }
    // The rig's turn per step was tuned at the engine's fixed step; the
    // ratio keeps the same turn per second at any other step.
    const float dt = engine::time().fixed_delta_time();
    const auto tuned_step = static_cast<float>(engine::Time::k_fixed_step);
    // The division equals rpm * dt / tuned_step. At half the tuned step each step turns half as
    // far, and twice as many steps make up the same turn per second. The result is in degrees per
    // step.
    wheel.AngularVelocity = (collider->rpm() / (tuned_step / dt)) / k_rpm_per_step_degree;
}

void SuspensionOffroadCar::DoSteeringJoints(OffroadWheel& wheel) {
    const glm::quat turn = about_z(wheel.AngularVelocity);
    turn_z(wheel.SteeringJoint2, turn);
    turn_z(wheel.SteeringJoint1, turn);
}

void SuspensionOffroadCar::DoAbsorbers(OffroadWheel& wheel) {
    // A look rotation needs an up hint that is not parallel to the line of sight. The vehicle's
    // forward axis lies across an absorber that stands upright, while an up axis would run almost
    // along it.
    const glm::vec3 hint = transform().forward();
    face(wheel.AbsorberUp, wheel.AbsorberDown, hint);
    face(wheel.AbsorberDown, wheel.AbsorberUp, hint);
}

void SuspensionOffroadCar::DoArms(OffroadWheel& wheel) {
    face(wheel.Arm1, wheel.Arm2, parent_up(wheel.Arm1));
    face(wheel.Arm2, wheel.Arm1, parent_up(wheel.Arm2));
}

void SuspensionOffroadCar::DoSprings(OffroadWheel& wheel) {
    const engine::Transform* up = wheel.AbsorberUp.get();
    const engine::Transform* down = wheel.AbsorberDown.get();
    engine::Transform* spring = wheel.Spring.get();
    if (!up || !down || !spring) {
        return;
    }
    const float length = glm::distance(up->position(), down->position());
    // Only z is stretched. The fixed end gap comes off the distance first, so a distance of
    // k_spring_end_gap + k_spring_rest_length gives a scale of exactly 1.
    spring->set_local_scale({1.0f, 1.0f, (length - k_spring_end_gap) / k_spring_rest_length});
}

void SuspensionOffroadCar::DoCardans(bool playing) {
    E& o = otherElements;
    // The two halves aim at each other, and flange 4's up axis sets their roll, so they turn along
    // with the flange while staying in line.
    face(o.FrontCardan2, o.FrontCardan3, up_of(o.FrontCardan4));
    face(o.FrontCardan3, o.FrontCardan2, up_of(o.FrontCardan4));
    face(o.RearCardan2, o.RearCardan3, up_of(o.RearCardan4));
    face(o.RearCardan3, o.RearCardan2, up_of(o.RearCardan4));
    const bool rear_rear =
        o.RearRearCardan1 && o.RearRearCardan2 && o.RearRearCardan3 && o.RearRearCardan4;
    // The rear-rear shaft differs from the other two: its first half takes
    // its up hint from flange 1, and (below) its flange 4 turns backwards.
    if (rear_rear) {
        face(o.RearRearCardan2, o.RearRearCardan3, up_of(o.RearRearCardan1));
        face(o.RearRearCardan3, o.RearRearCardan2, up_of(o.RearRearCardan4));
    }
    // Validate and the replay pass false: they need the halves aimed but must not advance the
    // spin.
    if (!playing || Wheels.empty()) {
        return;
    }
    // Spun last, so the halves aimed above follow the flanges of the step before. fixed_update
    // records ahead of its own spin to keep to this order.
    spin_flanges(Wheels[0].AngularVelocity);
}

void SuspensionOffroadCar::DoSteeringWheel() {
    E& o = otherElements;
    const engine::Transform* pivot = o.SteeringShaft2.get();
    const glm::vec3 right = pivot ? pivot->right() : glm::vec3(1, 0, 0);
    // The pivot's right axis sets the roll, which is how the turn made in DoSteering reaches the
    // steering wheel. The far end looks back with the opposite hint.
    face(o.SteeringWheel, o.SteeringShaft1, right);
    face(o.SteeringShaft1, o.SteeringWheel, -right);
}

void SuspensionOffroadCar::DoTieRods() {
    E& o = otherElements;
    const glm::vec3 world_up{0.0f, 1.0f, 0.0f};
    // The halves of each rod face each other, so the rod stays straight as its ends move.
    face(o.TieRod1, o.TieRod2, world_up);
    face(o.TieRod2, o.TieRod1, world_up);
    face(o.TieRod3, o.TieRod4, world_up);
    face(o.TieRod4, o.TieRod3, world_up);
}

void SuspensionOffroadCar::DoSteering() {
    E& o = otherElements;
    const float s = SmoothedSteeringAngle;
    if (engine::Transform* rod = o.SteeringRod.get()) {
        // The rod turns against the knuckles, which get the same angle with a plus sign in
        // pose_wheel.
        rod->set_local_euler_angles({0.0f, -s, 0.0f});
    }
    // The steering wheel takes its up hint from this pivot and is posed
    // before it, so it shows this turn one step later.
    if (engine::Transform* pivot = o.SteeringShaft2.get()) {
        // The multiplier makes the steering wheel turn further than the road wheels: an angle of
        // 10 with a multiplier of 2 puts y at 290.
        pivot->set_local_euler_angles({90.0f, 270.0f + s * SteeringAngleMultiplier, 0.0f});
    }
    if (Wheels.size() >= 2) {
        engine::Transform* left = Wheels[0].Knuckle.get();
        const engine::Transform* right = Wheels[1].Knuckle.get();
        if (left && right) {
            // Wheels 0 and 1 are the front pair. The left knuckle takes the right one's angles, so
            // the right one decides if the two ever differ.
            left->set_local_euler_angles(right->local_euler_angles());
        }
    }
}

void SuspensionOffroadCar::DoAxles() {
    E& o = otherElements;
    struct AxleStep {
        Part* part;
        // height_wheel sets how high the axle's root sits; aim_wheel is the wheel on the other
        // side that the axle points at.
        std::size_t height_wheel;
        std::size_t aim_wheel;
        glm::vec3 up;
    };
    // The front axle's hint is the vehicle's backward direction, so its up axis points to the rear
    // and not upward as on the other two.
    const std::array<AxleStep, 3> steps{{
        {&o.FrontLeftAxle, 0, 1, -transform().forward()},
        {&o.RearLeftAxle, 2, 3, transform().up()},
        {&o.RearRearLeftAxle, 4, 5, transform().up()},
    }};
    for (const AxleStep& step : steps) {
        engine::Transform* p = step.part->get();
        // The rear-rear axle only with more than four wheels.
        if (!p || step.aim_wheel >= Wheels.size()) {
            continue;
        }
        const glm::vec3 height = Wheels[step.height_wheel].WCPosition;
        const engine::Transform* parent = p->parent();
        // Only the local height follows the wheel, so its world position is first brought into the
        // parent's space. Local x and z stay as DoSuspensionWidth set them.
        const float y = parent ? parent->inverse_transform_point(height).y : height.y;
        p->set_local_position({p->local_position().x, y, p->local_position().z});
        // Turned after the move, because the direction is measured from the axle's new position.
        p->set_rotation(engine::math::look_rotation(
            Wheels[step.aim_wheel].WCPosition - p->position(), step.up));
    }
}

void SuspensionOffroadCar::DoSuspensionWidth() {
    refresh_view();  // a deferred pose belongs to the geometry it was made with
    E& o = otherElements;
    const float w = SuspensionWidth;
    const float a = AbsorbersOffset;
    const float f = FrontAxleOffset;
    const float r = RearAxlesOffset;
    const float rr = RearRearAxlesOffset;
    const bool six = Wheels.size() > 4;
    // Offsets are added to the rest position and not to the current one, so repeated calls do not
    // pile up. The front offset moves the axle toward positive z, while the rear offsets below
    // enter with a minus and move theirs the other way.
    set_local_position(o.FrontLeftAxle, o.FrontLeftAxleDefPos + glm::vec3(-w, 0, f));
    set_local_position(o.FrontMiddleAxle, o.FrontMiddleAxleDefPos + glm::vec3(0, 0, w));
    set_local_position(o.FrontRightAxle, {w, 0, 0});
    set_local_position(o.RearLeftAxle, o.RearLeftAxleDefPos + glm::vec3(-w, 0, -r));
    set_local_position(o.RearMiddleAxle, o.RearMiddleAxleDefPos + glm::vec3(0, 0, w));
    set_local_position(o.RearRightAxle, {w, 0, 0});
    if (six) {
        // The third axle moves by the sum of both rear offsets, so shifting the rear axle takes it
        // along: 0.1 and 0.05 give -0.15.
        set_local_position(o.RearRearLeftAxle,
                           o.RearRearLeftAxleDefPos + glm::vec3(-w, 0, -(r + rr)));
        set_local_position(o.RearRearMiddleAxle, o.RearRearMiddleAxleDefPos + glm::vec3(0, 0, w));
        set_local_position(o.RearRearRightAxle, {w, 0, 0});
    }
    set_local_position(o.Steering, o.SteeringDefPos + glm::vec3(0, 0, f));
    // The minimum keeps the loop inside the list: five wheels make six true, but the count stays
    // 5.
    const std::size_t count = std::min<std::size_t>(Wheels.size(), six ? 6 : 4);
    for (std::size_t i = 0; i < count; ++i) {
        OffroadWheel& wheel = Wheels[i];
        const float s = side_of(i);
        const float d = i < 2 ? f : (i < 4 ? -r : -(r + rr));
        // AbsorbersOffset pulls the upper mounts inward on both sides: a width of 0.2 and an
        // offset of 0.05 shift x by -0.15 on the left and 0.15 on the right.
        set_local_position(wheel.AbsorberUp, wheel.AbsorberUpDefPos + glm::vec3(s * (w - a), 0, d));
        if (engine::WheelCollider* collider = wheel.wheelCollider.get()) {
            // The collider takes the full width and the same axle shift, so the physics wheel
            // stays under the visible one.
            collider->transform().set_local_position(wheel.WheelColliderDefPos +
                                                     glm::vec3(s * w, 0, d));
        }
    }
    set_local_position(o.CenterLeft, {-w, 0, 0});
    set_local_position(o.CenterRight, {w, 0, 0});
}

void SuspensionOffroadCar::DoWheelsRadiusWidth() {
    refresh_view();  // a deferred pose belongs to the geometry it was made with
    for (OffroadWheel& wheel : Wheels) {
        if (engine::Transform* model = wheel.Wheel.get()) {
            // The model's z axis runs along the axle, so z takes the width while x and y take the
            // radius.
            model->set_local_scale({WheelsRadius, WheelsRadius, WheelsWidth});
        }
        if (engine::WheelCollider* collider = wheel.wheelCollider.get()) {
            // The physics radius follows the visible one, so this setting changes how the vehicle
            // rolls and not just how it looks.
            collider->radius = WheelsRadius * k_collider_radius_share;
        }
    }
}

void SuspensionOffroadCar::DoCenterHeight() {
    refresh_view();  // a deferred pose belongs to the geometry it was made with
    set_local_position(otherElements.CenterMiddle,
                       otherElements.CenterDefPos + glm::vec3(0, CenterHeight, 0));
}

void SuspensionOffroadCar::DoSteeringWheelOffset() {
    refresh_view();  // a deferred pose belongs to the geometry it was made with
    set_local_position(
        otherElements.SteeringWheel,
        otherElements.SteeringWheelDefPos +
            glm::vec3(SteeringWheelOffset_X, SteeringWheelOffset_Y, SteeringWheelOffset_Z));
}

void SuspensionOffroadCar::remember_applied_geometry() {
    // Must run after the sizes have been applied; called earlier, it would make Validate's
    // comparisons equal and the changes would be skipped. on_gui does not call it, so the next
    // Validate applies slider changes once more.
    _suspensionWidth = SuspensionWidth;
    _frontAxleOffset = FrontAxleOffset;
    _rearAxlesOffset = RearAxlesOffset;
    _absorbersOffset = AbsorbersOffset;
    _rearRearAxlesOffset = RearRearAxlesOffset;
    _wheelsRadius = WheelsRadius;
    _wheelsWidth = WheelsWidth;
    _centerHeight = CenterHeight;
    _steeringWheelOffset_X = SteeringWheelOffset_X;
    _steeringWheelOffset_Y = SteeringWheelOffset_Y;
    _steeringWheelOffset_Z = SteeringWheelOffset_Z;
}

std::vector<std::string> SuspensionOffroadCar::Validate() {
    // Pending steps are replayed before anything below moves a part, and so with the geometry they
    // were recorded under.
    refresh_view();
    std::vector<std::string> missing;
    const std::string where = "SuspensionOffroadCar on " + game_object().name() + ": ";
    // Five wheels fail the count check below and also count as six here, so the third axle's parts
    // are then asked for too.
    const bool six = Wheels.size() > 4;
    if (Wheels.size() != 4 && Wheels.size() != 6) {
        missing.push_back(where + "the rig needs 4 or 6 wheels, has " +
                          std::to_string(Wheels.size()));
    }
    for (std::size_t i = 0; i < Wheels.size(); ++i) {
        const OffroadWheel& w = Wheels[i];
        const std::string wheel = "Wheels[" + std::to_string(i) + "].";
        const auto need = [&](bool present, const char* name) {
            if (!present) {
                missing.push_back(where + wheel + name + " is missing");
            }
        };
        need(static_cast<bool>(w.wheelCollider), "wheelCollider");
        need(static_cast<bool>(w.Wheel), "Wheel");
        need(static_cast<bool>(w.AbsorberUp), "AbsorberUp");
        need(static_cast<bool>(w.AbsorberDown), "AbsorberDown");
        need(static_cast<bool>(w.Spring), "Spring");
        // Only the front pair steers, so a missing knuckle on a rear wheel is not reported.
        if (i < 2) {
            need(static_cast<bool>(w.Knuckle), "Knuckle");
        }
    }
    for (const ElementEntry& e : k_elements) {
        const bool needed = e.need == ElementEntry::Need::always ||
                            (e.need == ElementEntry::Need::six_wheels && six);
        if (needed && !(otherElements.*e.part)) {
            missing.push_back(where + "otherElements." + e.name + " is missing");
        }
    }
    // The messages are logged as well as returned. A missing part does not stop the work below,
    // because the helpers skip unset parts.
    for (const std::string& m : missing) {
        engine::log_error(m);
    }

    // These five sizes share one method because they enter the same local positions; a change in
    // one requires computing them again together.
    if (SuspensionWidth != _suspensionWidth || FrontAxleOffset != _frontAxleOffset ||
        RearAxlesOffset != _rearAxlesOffset || AbsorbersOffset != _absorbersOffset ||
        RearRearAxlesOffset != _rearRearAxlesOffset) {
        DoSuspensionWidth();
    }
    if (WheelsRadius != _wheelsRadius || WheelsWidth != _wheelsWidth) {
        DoWheelsRadiusWidth();
    }
    if (CenterHeight != _centerHeight) {
        DoCenterHeight();
    }
    if (SteeringWheelOffset_X != _steeringWheelOffset_X ||
        SteeringWheelOffset_Y != _steeringWheelOffset_Y ||
        SteeringWheelOffset_Z != _steeringWheelOffset_Z) {
        DoSteeringWheelOffset();
    }
    remember_applied_geometry();
    // Poses the parts against the new geometry without spinning the shafts. Knuckles, steering
    // pivot and axle heights are not touched here and wait for the next posed step.
    DoCardans(false);
    DoSteeringWheel();
    DoTieRods();
    for (OffroadWheel& wheel : Wheels) {
        DoAbsorbers(wheel);
        DoArms(wheel);
        DoSprings(wheel);
    }
    return missing;
}

void SuspensionOffroadCar::on_gui() {
    // RigShowcaseSelector sets ShowGUI for the chosen vehicle alone; panels of several vehicles
    // would be drawn over each other in the same rectangle.
    if (!ShowGUI) {
        return;
    }
    namespace gui = engine::gui;
    gui::label_color() = engine::colors::white;
    gui::box({0, 0, 250, 270}, "");
    struct Row {
        const char* label;
        float y;
        float label_width;
        // Points at the rig's own field, so the slider's result is written straight into the size
        // that the apply methods read.
        float* field;
        float min;
        float max;
    };
    const auto row = [](const Row& r) {
        gui::label({10, r.y, r.label_width, 20}, r.label);
        *r.field = gui::horizontal_slider({130, r.y + 5, 100, 20}, *r.field, r.min, r.max);
    };
    // The changed indicator is never reset between the groups, so a change
    // in an earlier group re-applies every later one in the same pass.
    row({"Suspension width", 10, 120, &SuspensionWidth, 0.05f, 0.3f});
    row({"Front axle offset", 30, 100, &FrontAxleOffset, -0.07f, 0.3f});
    row({"Rear axles offset", 50, 100, &RearAxlesOffset, -0.14f, 0.3f});
    row({"Absorbers offset", 70, 100, &AbsorbersOffset, 0.0f, 0.3f});
    if (gui::changed()) {
        DoSuspensionWidth();
    }
    row({"Wheels radius", 90, 100, &WheelsRadius, 1.0f, 3.5f});
    row({"Wheels width", 110, 100, &WheelsWidth, 1.0f, 3.5f});
    if (gui::changed()) {
        DoWheelsRadiusWidth();
    }
    row({"Center height", 130, 100, &CenterHeight, -0.1f, 0.1f});
    if (gui::changed()) {
        DoCenterHeight();
    }
    row({"Steering wheel X", 150, 100, &SteeringWheelOffset_X, -0.1f, 0.1f});
    row({"Steering wheel Y", 170, 100, &SteeringWheelOffset_Y, -0.1f, 0.1f});
    row({"Steering wheel Z", 190, 130, &SteeringWheelOffset_Z, -0.1f, 0.1f});
    if (gui::changed()) {
        DoSteeringWheelOffset();
    }
    // Needs no apply call, since fixed_update reads SteeringSpeed in each step.
    row({"Steering speed", 210, 130, &SteeringSpeed, 70.0f, 200.0f});
    if (engine::GameObject* body = CarBody.get()) {
        // The toggle shows the body's own active flag and writes the result back in each pass, so
        // a flag changed elsewhere shows up here.
        const bool shown = gui::toggle({10, 230, 100, 20}, body->active_self(), "Show car body");
        body->set_active(shown);
    }
}

}  // namespace game
