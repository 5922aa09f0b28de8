#pragma once

#include <glm/glm.hpp>

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace game {

// A platform that, once started, bobs between its rest position and
// `ShakingHeight` above it at a constant speed (a triangle wave: one full
// up-and-down takes 2 / `ShakingSpeed` seconds of game time), and after a
// stop glides back to rest at the same speed and stays there. It writes its
// position every frame, at rest too, so nothing else moves it.
//
// Content binds `StartShaking` / `StopShaking`; the game calls neither.
class ShakingPlatform : public engine::Behaviour {
  public:
    float ShakingSpeed = 0.0f;   // share of the travel per second
    float ShakingHeight = 0.0f;  // world units along world up
    float PhaseOffset = 0.0f;    // travel share each start begins at

    void start() override;
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;
    void StartShaking();
    void StopShaking();

    // State, written only by the platform itself.
    bool Shaking = false;
    float t = 0.0f;  // 0 at rest, 1 at the top
    bool GoingUp = false;
    glm::vec3 DownPos{0.0f};
    glm::vec3 UpPos{0.0f};  // computed at each start
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<ShakingPlatform>& r);

}  // namespace game
