#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"
#include "engine/ui/text.h"

namespace game {

class LevelController;
class StartCountdown;
class VehicleRecovery;

// The gameplay scene's clock and wreck watch, beside the level controller
// (which measures nothing itself). Every frame it writes the elapsed level
// time into the controller's `mytime`, so the results show the real time,
// and shows it on the HUD beside the level's limit. It ends the level the
// way the scene's content may, through the registry: when the record's
// `levelTime` has run out, the controller's TimeOver; when the vehicle has
// lain upside down for `upsideDownLimit` seconds or fallen below
// `fallHeight`, LevelFailed. A `levelTime` of 0 means no limit. Once the
// level has ended, by any outcome, or the player has pressed restart or
// Menu, it stops and reports nothing more.
//
// With a `recovery` that watches, a fall or a roll is that recovery's to
// answer, never a failure: the clock hands it over (Recover()) and keeps
// out of the way while the vehicle is held and put back. Both watch the
// same vehicle, the recovery from a shallower line; but a long frame (a
// stall, a slow window) runs many physics steps before either looks, and
// the vehicle can pass both lines at once. Whichever looks first must then
// put it back, not end the level. With no recovery, or one told not to
// watch, the watch ends the level as above.
//
// With a start countdown the time stands at 0 until GO (the wreck watch
// runs throughout). In the last `warningTime` seconds of a limit the clock
// turns `warningColor` and ticks once at each whole second left, so a
// player hears the end coming without looking.
class LevelClock final : public engine::Behaviour {
  public:
    // Which controller to serve: "HudCameraScript" or "HudCameraScriptsnow".
    std::string controllerClass;
    engine::Ref<engine::Text> clockText;
    float upsideDownLimit = 3.0f;  // seconds
    float fallHeight = -20.0f;     // world height below which the vehicle has left the course
    engine::Ref<StartCountdown> countdown;  // none: the clock runs from the first frame
    engine::Ref<VehicleRecovery> recovery;  // none: a fall or a roll ends the level
    float warningTime = 10.0f;              // seconds before the limit
    engine::Color clockColor = engine::colors::white;
    engine::Color warningColor{1.0f, 0.22f, 0.16f, 1.0f};
    engine::AudioClipPtr tickClip;  // played on this object's AudioSource
    // State, visible to scripts and the inspector.
    float elapsed = 0.0f;         // seconds of game time since the level began
    float timeLimit = 0.0f;       // the record's levelTime, 0 for none
    float upsideDownTime = 0.0f;  // seconds the vehicle has been upside down so far

    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;

    // The controller this clock serves, looked up once (null when the scene
    // has none; the log says so).
    LevelController* level_controller() { return find_controller(); }

    // "1:05" for 65.3 seconds.
    static std::string minutes_seconds(float seconds);

  private:
    LevelController* find_controller();
    void end_level(std::string_view op);
    void show_time();
    void warn();

    engine::Ref<LevelController> controller_;
    int shown_seconds_ = -1;  // the whole seconds the text shows
    int ticked_left_ = -1;    // the whole seconds left at the last tick
    bool looked_up_ = false;
    bool done_ = false;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<LevelClock>& r);

}  // namespace game
