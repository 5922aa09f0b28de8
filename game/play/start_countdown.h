#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/reflect/registry.h"
#include "engine/ui/text.h"

namespace game {

// The 3-2-1-GO before a level: while it counts, the chosen vehicle is held
// on its brakes with no drive (it still settles onto its springs and the
// player may already steer), and the level clock waits. At GO the hold ends
// and the clock starts; "GO!" stays on screen for a moment after.
//
// It holds the vehicle late in the frame, after the drive controller has
// turned the keys into torques, so the physics steps of the next frame see
// the hold whatever the keys say. It counts scaled game time, so pausing
// during the countdown stops it too.
class StartCountdown final : public engine::Behaviour {
  public:
    // Seconds from the level's start to GO. Kept at 3 at most: tools that
    // drive a level from its start allow for a hold no longer than that.
    static constexpr float k_longest = 3.0f;
    static constexpr float k_go_shown = 1.0f;  // seconds "GO!" stays up

    float duration = k_longest;
    engine::Ref<engine::Transform> vehicle;  // set by whoever shows the vehicle
    engine::Ref<engine::Text> countText;
    engine::AudioClipPtr countClip;  // each of 3, 2, 1
    engine::AudioClipPtr goClip;
    // State, visible to scripts and the inspector.
    float left = k_longest;  // seconds until GO, 0 once it has been given

    void start() override;
    void update() override;
    void late_update() override;

    // True from GO on.
    bool started() const { return started_; }
    // What the count shows `seconds_left` before GO ("3", "2", "1"), and
    // "GO!" at and after it.
    static const char* caption(float seconds_left);

  private:
    void hold_vehicle() const;
    void show(float seconds_left);

    float since_go_ = 0.0f;
    const char* shown_ = nullptr;
    bool started_ = false;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<StartCountdown>& r);

}  // namespace game
