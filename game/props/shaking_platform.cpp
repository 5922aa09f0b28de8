/*
 * Moves a platform by a single share t between DownPos and UpPos, which update() turns into a
 * position each frame. start() must record DownPos before StartShaking() derives UpPos from it.
 * StopShaking() only clears the flag; update() then brings t back to 0.
 */
#include "game/props/shaking_platform.h"

#include "engine/app/services.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/reflect/measure.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"

namespace game {

void describe([[maybe_unused]] engine::reflect::ClassBuilder<ShakingPlatform>& r) {
    // Speed is a share of the travel per second; the phase a share of it.
    r.field("ShakingSpeed", &ShakingPlatform::ShakingSpeed,
            engine::reflect::Measure{"1/s", 0.0, 100.0});
    r.field("ShakingHeight", &ShakingPlatform::ShakingHeight,
            engine::reflect::Measure{"m", 0.0, 100.0});
    r.field("PhaseOffset", &ShakingPlatform::PhaseOffset, engine::reflect::k_fraction);
    r.field("Shaking", &ShakingPlatform::Shaking);
    r.field("t", &ShakingPlatform::t);
    r.field("GoingUp", &ShakingPlatform::GoingUp);
    r.field("DownPos", &ShakingPlatform::DownPos);
    r.field("UpPos", &ShakingPlatform::UpPos);
    r.op("StartShaking", &ShakingPlatform::StartShaking);
    r.op("StopShaking", &ShakingPlatform::StopShaking);
}

void ShakingPlatform::start() {
    DownPos = transform().position();
}

void ShakingPlatform::StartShaking() {
    UpPos = DownPos + glm::vec3(0.0f, ShakingHeight, 0.0f);
    Shaking = true;
    GoingUp = true;
    // A start while already moving also resets t, so the platform jumps: with a PhaseOffset of
    // 0.25 and a height of 2 m it goes on from about 0.5 m up.
    t = PhaseOffset;
}

void ShakingPlatform::StopShaking() {
    Shaking = false;
}

void ShakingPlatform::update() {
    const float step = engine::time().delta_time() * ShakingSpeed;
    if (Shaking) {
        t = engine::math::move_towards(t, GoingUp ? 1.0f : 0.0f, step);
        // The exact comparison relies on move_towards stopping on its target. What is left of the
        // step at a turn is dropped: with a step of 0.05, t goes 0.98, 1.0, 0.95.
        if (t == 1.0f && GoingUp) {
            GoingUp = false;
        }
        if (t == 0.0f && !GoingUp) {
            GoingUp = true;
        }
    } else {
        t = engine::math::move_towards(t, 0.0f, step);
    }
    // Before the first start UpPos is still (0, 0, 0); t is 0 then, so the
    // platform sits exactly at rest.
    transform().set_position(engine::math::lerp(DownPos, UpPos, engine::math::clamp01(t)));
}

}  // namespace game
