#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/play/inherited_members.h"
#include "game/play/level_info.h"
#include "game/play/play_twin.h"
#include "game/vehicle/smooth_follow_c_sharp.h"

namespace game {

// Runs one level of a mode: before the first frame it shows the chosen
// vehicle, puts the chosen level's template under LevelParent, binds the
// chase camera and applies the first camera preset; during play it stays on
// the vehicle and serves the HUD (camera presets, control sets, reset,
// pause, resume, restart, menu); and it owns the three ways a level ends,
// each of which writes the outcome keys and loads the mode's results scene.
//
// The night and snow controllers (HudCameraScript, HudCameraScriptsnow) are
// this class with their twin table. It measures no time and detects no
// crash: the gameplay scene's level clock writes `mytime` and reports a time
// out or a wreck.
class LevelController : public engine::Behaviour {
  public:
    // The chase camera's three presets, in the order the camera switch
    // cycles through them: distance behind the vehicle, height above it.
    struct CameraPreset {
        float distance;
        float height;
    };
    static constexpr CameraPreset k_camera_presets[3] = {
        {6.5f, 3.5f}, {0.0f, 12.0f}, {10.0f, 7.0f}};
    // How far above the controller's point ResetCar1 puts the vehicle.
    static constexpr float k_reset_height = 2.0f;
    // The wait between the restart or menu press and the load.
    static constexpr double k_leave_delay = 2.0;

    explicit LevelController(const PlayTwin& twin);

    // Scene fields, in the order the scene editor lists them.
    engine::Ref<engine::GameObject> pauseMenu;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> OutSideCamera;
    engine::Ref<engine::GameObject> CameraTarget;
    bool isPause = false;
    bool gameOver = false;
    int cameraPosition = 0;
    int mycontrol = 0;
    bool startPosition = false;
    bool endPosition = false;
    float mytime = 0.0f;
    float timeBarValue = 0.0f;
    float totalTime = 0.0f;
    int earning = 0;
    engine::AudioClipPtr click;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::Transform> LevelParent;
    std::vector<engine::Ref<engine::GameObject>> Spawnpoints;
    engine::Ref<engine::GameObject> loaderspawnobj;
    engine::Ref<engine::GameObject> Loader;
    std::vector<engine::Ref<engine::GameObject>> Cars;
    int levelpref = 0;
    engine::Ref<SmoothFollowCSharp> smoothFollowScript;
    bool istart = false;
    std::vector<LevelInfo> levels;
    engine::Ref<engine::GameObject> controls;
    engine::Ref<engine::GameObject> SteeringControl;
    engine::Ref<engine::GameObject> UIControl;
    engine::Ref<engine::Text> GoText;

    void start() override;
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;

    // HUD and pause menu.
    void switchCameraFunction();
    void SwitchControl();
    void ResetCar1();
    void pauseFunction();
    void resumeFunction();
    void restart();
    void Menu();

    // Outcomes.
    void LevelComplete();
    void LevelFailed();

    const PlayTwin& twin() const { return twin_; }
    // True once any outcome has been reported; the level clock and the
    // wreck watch report nothing after that.
    bool ended() const { return ended_; }
    // True once restart or Menu was pressed: what the player asked for wins,
    // so from then on no outcome is reported and the level clock stops.
    bool leaving() const { return leaving_; }
    // Ended or leaving: the level is over, nothing more may end it, and
    // pausing (time scale 0) would only freeze the wait for the next scene.
    bool settled() const { return ended_ || leaving_; }
    // The record of the level being played, or null when "Level" lies
    // outside `levels`.
    const LevelInfo* current_level() const;

    // The registry entry of a twin: every field and operation above, and the
    // private ones, under the twin's own class name.
    template <class T>
    static void describe(engine::reflect::ClassBuilder<T>& r);

  private:
    // Reached only from the scene's content, through the registry.
    void TimeOver();

    void play_click();
    // False when the report was ignored (see the definition).
    bool report(std::string_view outcome, int reward, int time_figure);
    void log_scene_error(const std::string& what) const;

    const PlayTwin& twin_;
    bool isLevelSeven = false;
    bool ended_ = false;
    bool leaving_ = false;
    std::string_view outcome_;  // the first outcome reported, one of the twin's values
};

template <class T>
void LevelController::describe(engine::reflect::ClassBuilder<T>& r) {
    using L = LevelController;
    inherited::field(r, "pauseMenu", &L::pauseMenu);
    inherited::field(r, "target", &L::target);
    inherited::field(r, "OutSideCamera", &L::OutSideCamera);
    inherited::field(r, "CameraTarget", &L::CameraTarget);
    inherited::field(r, "isPause", &L::isPause);
    inherited::field(r, "gameOver", &L::gameOver);
    inherited::field(r, "cameraPosition", &L::cameraPosition);
    inherited::field(r, "mycontrol", &L::mycontrol);
    inherited::field(r, "startPosition", &L::startPosition);
    inherited::field(r, "endPosition", &L::endPosition);
    inherited::field(r, "mytime", &L::mytime);
    inherited::field(r, "timeBarValue", &L::timeBarValue);
    inherited::field(r, "totalTime", &L::totalTime);
    inherited::field(r, "earning", &L::earning);
    inherited::field(r, "click", &L::click);
    inherited::field(r, "isLevelSeven", &L::isLevelSeven);
    inherited::field(r, "Loading", &L::Loading);
    inherited::field(r, "LevelParent", &L::LevelParent);
    inherited::field(r, "Spawnpoints", &L::Spawnpoints);
    inherited::field(r, "loaderspawnobj", &L::loaderspawnobj);
    inherited::field(r, "Loader", &L::Loader);
    inherited::field(r, "Cars", &L::Cars);
    inherited::field(r, "levelpref", &L::levelpref);
    inherited::field(r, "smoothFollowScript", &L::smoothFollowScript);
    inherited::field(r, "istart", &L::istart);
    inherited::field(r, "levels", &L::levels);
    inherited::field(r, "controls", &L::controls);
    inherited::field(r, "SteeringControl", &L::SteeringControl);
    inherited::field(r, "UIControl", &L::UIControl);
    inherited::field(r, "GoText", &L::GoText);
    inherited::op(r, "switchCameraFunction", &L::switchCameraFunction);
    inherited::op(r, "SwitchControl", &L::SwitchControl);
    inherited::op(r, "ResetCar1", &L::ResetCar1);
    inherited::op(r, "pauseFunction", &L::pauseFunction);
    inherited::op(r, "resumeFunction", &L::resumeFunction);
    inherited::op(r, "restart", &L::restart);
    inherited::op(r, "Menu", &L::Menu);
    inherited::op(r, "LevelComplete", &L::LevelComplete);
    inherited::op(r, "LevelFailed", &L::LevelFailed);
    inherited::op(r, "TimeOver", &L::TimeOver);
}

}  // namespace game
