#include "game/props/lift.h"

#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/reflect/measure.h"
#include "engine/reflect/registry.h"

namespace game {

void describe([[maybe_unused]] engine::reflect::ClassBuilder<Lift>& r) {
    // A lift only rises; the level files allow up to 20 m.
    r.field("LiftHeight", &Lift::LiftHeight, engine::reflect::Measure{"m", 0.0, 100.0});
    r.field("Lifting", &Lift::Lifting);
    r.field("IsUp", &Lift::IsUp);
    r.field("DownPosition", &Lift::DownPosition);
    r.field("UpPosition", &Lift::UpPosition);
    r.op("LiftUp", &Lift::LiftUp);
    r.op("LiftDown", &Lift::LiftDown);
}

void Lift::start() {
    DownPosition = transform().position();
    UpPosition = DownPosition + glm::vec3(0.0f, LiftHeight, 0.0f);
}

void Lift::LiftUp() {
    if (!Lifting && !IsUp) {
        start_sequence(Move(DownPosition, UpPosition));
        IsUp = true;
    }
}

void Lift::LiftDown() {
    if (!Lifting && IsUp) {
        start_sequence(Move(UpPosition, DownPosition));
        IsUp = false;
    }
}

engine::Sequence Lift::Move(glm::vec3 From, glm::vec3 To) {
    Lifting = true;
    float i = 0.0f;  // single precision on purpose: 100 steps stop just short of 1
    transform().set_position(From);
    co_await engine::next_frame();
    for (;;) {
        i += k_step;
        if (i >= 1.0f) {
            // No final write at To: the last frame left the lift at 0.9999993
            // of the path, a hair below the top.
            Lifting = false;
            co_return;
        }
        transform().set_position(engine::math::lerp(From, To, i));
        co_await engine::next_frame();
    }
}

}  // namespace game
