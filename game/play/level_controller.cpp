/*
 * Sets up and runs one level, with the PlayTwin table supplying the keys, scenes, template prefix
 * and outcome strings that differ between modes. start() has to run first: it fills target,
 * levelpref and smoothFollowScript, which the per-frame follow, current_level() and the HUD
 * operations read later. A missing vehicle, record, template or camera is logged and setup carries
 * on. The outcome operations all go through report(), which hands the result to the next scene
 * through saved keys.
 */
#include "game/play/level_controller.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/app/application.h"
#include "engine/app/services.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "game/core/progress_keys.h"
#include "game/core/scene_names.h"
#include "game/core/transitions.h"
#include "game/menus/menu_steps.h"
#include "game/vehicle/vehicle_handling.h"

namespace game {

// The strings are the names by which fields are looked up, so they must stay stable even if a
// member is renamed. "levelno" (text) and "LevelNo" (object) differ only in case.
void describe([[maybe_unused]] engine::reflect::RecordBuilder<LevelInfo>& r) {
    r.field("levelno", &LevelInfo::levelno);
    r.field("startPoint", &LevelInfo::startPoint);
    r.field("LevelNo", &LevelInfo::LevelNo);
    r.field("checkPoints", &LevelInfo::checkPoints);
    r.field("EndPoint", &LevelInfo::EndPoint);
    r.field("levelTime", &LevelInfo::levelTime);
    r.field("levelscore", &LevelInfo::levelscore);
}

namespace {

// "Time" is an integer key: the whole seconds of the time figure, cut toward
// zero, and kept inside the key's range whatever the scene left in mytime.
int whole_seconds(float t) {
    // fmin and fmax return the other operand when one is NaN, so without this test a NaN would
    // come out as the largest int.
    if (!std::isfinite(t)) {
        return 0;
    }
    // Clamping is done in double because a float cannot hold the largest 32-bit int exactly, and
    // casting an out-of-range value is undefined. 73.9 gives 73 and -0.5 gives 0.
    const double cut = std::trunc(static_cast<double>(t));
    constexpr double k_max = static_cast<double>(std::numeric_limits<int>::max());
    constexpr double k_min = static_cast<double>(std::numeric_limits<int>::min());
    return static_cast<int>(std::fmax(k_min, std::fmin(k_max, cut)));
}

}  // namespace

// Only a reference is kept, so the table must outlive the controller, as the namespace constants
// k_night_twin and k_snow_twin do.
LevelController::LevelController(const PlayTwin& twin) : twin_(twin) {}

void LevelController::log_scene_error(const std::string& what) const {
    engine::log_error(std::string(twin_.controller_class) + ": " + what);
}

void LevelController::start() {
    // The player holds the phone still for long stretches while driving.
    engine::app().sleep_timeout = engine::Application::k_never_sleep;

    const int vehicle = keys::get(keys::Vehicle);
    const int car_count = static_cast<int>(Cars.size());
    // "Vehicle" counts from 1, so 1 picks Cars[0]. The range tests must stay ahead of the
    // indexing, which relies on their short circuit.
    if (vehicle >= 1 && vehicle <= car_count && Cars[static_cast<std::size_t>(vehicle - 1)]) {
        Loader = Cars[static_cast<std::size_t>(vehicle - 1)];
        Loader->set_active(true);
        target = Loader->transform();
        // The snow set's courses are snow all through: its tyres grip less.
        if (auto* handling = Loader->get_component<VehicleHandling>()) {
            handling->OnSnow = twin_.gameplay_scene == k_snow_twin.gameplay_scene;
        }
    } else if (vehicle >= 1 && vehicle <= car_count) {
        log_scene_error("vehicle " + std::to_string(vehicle) +
                        " of Cars is missing; no vehicle is shown");
    } else {
        log_scene_error("\"Vehicle\" is " + std::to_string(vehicle) + " but Cars holds " +
                        std::to_string(car_count) + " vehicles; no vehicle is shown");
    }

    const int level = keys::get(twin_.level_key);
    // Must be set before current_level() is called, since that reads levelpref.
    levelpref = level;
    if (const LevelInfo* record = current_level()) {
        if (record->LevelNo) {
            record->LevelNo->set_active(true);
        } else {
            log_scene_error("level " + std::to_string(level) + " has no LevelNo object");
        }
    } else {
        log_scene_error("\"" + std::string(twin_.level_key.name) + "\" is " +
                        std::to_string(level) + " but levels holds " +
                        std::to_string(levels.size()) + " records");
    }

    // Built from the key itself, not from the record, so a level with no record can still get its
    // course. Level 3 gives "Level3" at night and "Levelsnow3" in snow.
    const std::string template_name = std::string(twin_.template_prefix) + std::to_string(level);
    if (engine::resources().has(template_name)) {
        engine::resources().instantiate(engine::world(), template_name, LevelParent.get());
    } else {
        log_scene_error("there is no level template \"" + template_name +
                        "\"; the level has no course");
    }

    smoothFollowScript =
        OutSideCamera ? OutSideCamera->get_component<SmoothFollowCSharp>() : nullptr;
    if (!smoothFollowScript) {
        log_scene_error("OutSideCamera carries no chase camera (SmoothFollowCSharp)");
    }

    // Starting at 1 applies the first preset (distance 6.5, height 3.5) and leaves 2, so the
    // player's first press shows the second one.
    cameraPosition = 1;
    switchCameraFunction();
    // Runs on the mycontrol value the scene holds; the default 0 matches neither branch and leaves
    // both sets as they are. The 1 stored afterwards makes the first press show SteeringControl.
    SwitchControl();
    mycontrol = 1;
}

void LevelController::update() {
    // Only the position is copied, not the rotation. ResetCar1 uses this copy as its reference
    // point.
    if (engine::Transform* t = target.get()) {
        transform().set_position(t->position());
    }
}

const LevelInfo* LevelController::current_level() const {
    // Levels count from 1, so 0 and size + 1 both yield null. The pointer leads into `levels` and
    // is good only until that vector changes.
    if (levelpref < 1 || levelpref > static_cast<int>(levels.size())) {
        return nullptr;
    }
    return &levels[static_cast<std::size_t>(levelpref - 1)];
}

void LevelController::play_click() {
    if (auto* source = game_object().get_component<engine::AudioSource>()) {
        source->play_one_shot(click);
    }
}

void LevelController::switchCameraFunction() {
    play_click();
    CameraTarget = engine::world().find_with_tag("MainCamera");
    // cameraPosition can be set by name from outside, so it is checked before it indexes the
    // presets.
    if (cameraPosition < 1 || cameraPosition > 3) {
        return;
    }
    const CameraPreset& preset = k_camera_presets[cameraPosition - 1];
    if (SmoothFollowCSharp* camera = smoothFollowScript.get()) {
        camera->distance = preset.distance;
        camera->height = preset.height;
    }
    // Holds the preset the next press will apply, not the one on screen: 1, 2, 3, then 3 % 3 + 1 =
    // 1. It advances even when no camera is bound.
    cameraPosition = cameraPosition % 3 + 1;
}

void LevelController::SwitchControl() {
    play_click();
    engine::GameObject* steering = SteeringControl.get();
    engine::GameObject* buttons = UIControl.get();
    // mycontrol names the set the next press shows: 1 for steering, 2 for buttons. Each branch
    // stores the other value.
    if (mycontrol == 1) {
        if (steering) {
            steering->set_active(true);
        }
        if (buttons) {
            buttons->set_active(false);
        }
        mycontrol = 2;
    } else if (mycontrol == 2) {
        if (steering) {
            steering->set_active(false);
        }
        if (buttons) {
            buttons->set_active(true);
        }
        mycontrol = 1;
    }
}

void LevelController::ResetCar1() {
    play_click();
    // Position only: the vehicle keeps its rotation and its velocity.
    if (engine::Transform* t = target.get()) {
        // Measured from the point update() last copied, so repeated presses within one frame do
        // not stack: from height 1 the vehicle goes to 3 each time.
        t->set_position(transform().position() + glm::vec3(0.0f, k_reset_height, 0.0f));
    }
}

void LevelController::pauseFunction() {
    play_click();
    if (controls) {
        controls->set_active(false);
    }
    isPause = true;
    engine::time().time_scale = 0.0;
    if (pauseMenu) {
        pauseMenu->set_active(true);
    }
}

void LevelController::resumeFunction() {
    menus::show_interstitial();
    if (controls) {
        controls->set_active(true);
    }
    isPause = false;
    if (pauseMenu) {
        pauseMenu->set_active(false);
    }
    // Sets normal speed outright; no earlier scale is remembered.
    engine::time().time_scale = 1.0;
}

void LevelController::restart() {
    menus::show_interstitial();
    play_click();
    // Before the wait, which counts game time and would never end paused.
    engine::time().time_scale = 1.0;
    // The level key is left alone, so the reloaded scene starts the same level.
    transitions::delayed_scene_load(*this, Loading.get(), std::string(twin_.gameplay_scene),
                                    k_leave_delay);
}

void LevelController::Menu() {
    menus::show_interstitial();
    play_click();
    // Needed for the same reason as in restart(): the wait runs on game time.
    engine::time().time_scale = 1.0;
    transitions::delayed_scene_load(*this, Loading.get(), std::string(scenes::Mainmenu),
                                    k_leave_delay);
}

// Every report writes the keys and requests the results scene, a repeated
// one too (the vehicle's several colliders can each cross the finish line).
// A request of the scene that is already pending replaces that request, so
// the results screen is built once and pays once however often a level
// reports before it goes.
void LevelController::report(std::string_view outcome, int reward, int time_figure) {
    ended_ = true;
    // The keys are written before the load is requested, so the results scene can read them.
    // Earning and Time are shared by both modes; only the outcome key comes from the twin.
    keys::set(keys::Earning, reward);
    keys::set(keys::Time, time_figure);
    keys::set(twin_.outcome_key, outcome);
    transitions::direct_async_load(twin_.results_scene);
}

void LevelController::LevelComplete() {
    // A time of 73.9 is stored as 73. Unlike the two failures, this leaves gameOver untouched.
    report(twin_.complete, k_level_reward, whole_seconds(mytime));
}

void LevelController::LevelFailed() {
    // A failed level pays nothing and records a time of 0, whatever mytime holds.
    gameOver = true;
    report(twin_.crash, 0, 0);
}

void LevelController::TimeOver() {
    gameOver = true;
    report(twin_.time_up, 0, 0);
}

}  // namespace game
