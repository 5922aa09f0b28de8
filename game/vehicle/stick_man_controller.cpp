/*
 * Walks a figure from held keys. Each update turns it first, then takes the walking direction from
 * the turned transform, passes the signed speed to the animation and writes the body's velocity.
 * The body and the animation controller are both optional; without a body the figure can still
 * turn but does not move.
 */
#include "game/vehicle/stick_man_controller.h"

#include "engine/app/services.h"
#include "engine/input/input.h"
#include "engine/reflect/property.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"

namespace game {

void describe([[maybe_unused]] engine::reflect::ClassBuilder<StickManController>& r) {
    r.field("Forward", &StickManController::Forward);
    r.field("Backward", &StickManController::Backward);
    r.field("Left", &StickManController::Left);
    r.field("Right", &StickManController::Right);
    r.field("Slow", &StickManController::Slow);
    r.field("TurnSpeed", &StickManController::TurnSpeed);
    r.field("MoveSpeed", &StickManController::MoveSpeed);
    r.field("Physic", &StickManController::Physic);
    r.field("Animation", &StickManController::Animation);
}

void add_walker_properties() {
    // The property table is the program's; the assembly may run again.
    static bool added = false;
    if (added) {
        return;
    }
    added = true;
    engine::reflect::add_property(
        {StickManController::k_speed_parameter,
         [](engine::GameObject&, engine::Behaviour* c) -> std::optional<engine::reflect::Value> {
             // The getter can be handed a component of another type; the cast then fails and the
             // property reports no value.
             const auto* animation = dynamic_cast<const engine::AnimationController*>(c);
             if (!animation) {
                 return std::nullopt;
             }
             return engine::reflect::Value::of_number(
                 animation->get_float(StickManController::k_speed_parameter));
         },
         {}});
}

void StickManController::update() {
    const engine::Input& input = engine::input();
    const float dt = engine::time().delta_time();
    engine::Transform& self = transform();

    // Left wins when both turn keys are held.
    if (input.get_key(Left) || input.get_key(Right)) {
        glm::vec3 euler = self.local_euler_angles();
        // At 360 degrees per second a 0.02 second frame turns the figure by 7.2 degrees.
        euler.y += (input.get_key(Left) ? -TurnSpeed : TurnSpeed) * dt;
        self.set_local_euler_angles(euler);
    }

    const float speed = input.get_key(Slow) ? MoveSpeed / k_slow_share : MoveSpeed;
    engine::Rigidbody* body = Physic.get();
    // The vertical speed is read before the velocity is overwritten below; writing 0 instead would
    // cancel a fall in every frame.
    const float vy = body ? body->velocity().y : 0.0f;
    glm::vec3 v{0.0f};
    float animated = 0.0f;
    // Forward wins when both walking keys are held.
    if (input.get_key(Forward)) {
        v = self.forward() * speed;
        animated = speed;
    } else if (input.get_key(Backward)) {
        v = -self.forward() * speed;
        animated = -speed;
    }
    if (engine::AnimationController* animation = Animation.get()) {
        // With neither walking key held this writes 0, so the animation is told to stop in the
        // same frame as the body.
        animation->set_float(k_speed_parameter, animated);
    }
    if (body) {
        body->set_velocity({v.x, vy, v.z});
    }
}

}  // namespace game
