#pragma once

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class LevelController;

// The gameplay scene's clock and wreck watch, beside the level controller
// (which measures nothing itself). Every frame it writes the elapsed level
// time into the controller's `mytime`, so the results show the real time,
// and shows it on the HUD beside the level's limit. It ends the level the
// way the scene's content may, through the registry: when the record's
// `levelTime` has run out, the controller's TimeOver; when the vehicle has
// lain upside down for `upsideDownLimit` seconds or fallen below
// `fallHeight`, LevelFailed. A `levelTime` of 0 means no limit. Once the
// level has ended, by any outcome, it reports nothing more.
class LevelClock final : public engine::Behaviour {
  public:
    // Which controller to serve: "HudCameraScript" or "HudCameraScriptsnow".
    std::string controllerClass;
    engine::Ref<engine::Text> clockText;
    float upsideDownLimit = 3.0f;  // seconds
    float fallHeight = -20.0f;     // world height below which the vehicle has left the course
    // State, visible to scripts and the inspector.
    float elapsed = 0.0f;         // seconds of game time since the level began
    float timeLimit = 0.0f;       // the record's levelTime, 0 for none
    float upsideDownTime = 0.0f;  // seconds the vehicle has been upside down so far

    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;

    // "1:05" for 65.3 seconds.
    static std::string minutes_seconds(float seconds);

  private:
    LevelController* find_controller();
    void end_level(std::string_view op);
    void show_time();

    engine::Ref<LevelController> controller_;
    int shown_seconds_ = -1;  // the whole seconds the text shows
    bool looked_up_ = false;
    bool done_ = false;
};

}  // namespace game
