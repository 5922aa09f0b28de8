// The inventory of the game layer: every class scripts, the inspector and
// the Android side reach by name, in the order they join.
//
// The pattern: a class describes its fields and operations in its own .cpp,
// with `void describe(engine::reflect::ClassBuilder<T>& r)` declared next to
// the class in its header; this file is the one place that adds it. A new
// class is one include and one line below, in its folder's group. Records
// and enumerations (the types of fields) come before the classes of their
// folder. Nothing registers itself: the session calls register_classes()
// after the log is open, so whatever goes wrong here reaches the log.
#include "game/register_game_types.h"

#include "game/ads/ads_plugin_script.h"
#include "game/ads/android_dialog_and_toast_binding.h"
#include "game/ads/gui_manager.h"
#include "game/ads/rectangularad.h"
#include "game/ads/share_and_rate.h"
#include "game/core/splash.h"
#include "game/dev/ads_panel.h"
#include "game/dev/dev_keeper.h"
#include "game/dev/dev_probe.h"
#include "game/dev/props_showcase_panel.h"
#include "game/menus/garage_orbit_camera.h"
#include "game/menus/garage_turntable.h"
#include "game/menus/levelselection.h"
#include "game/menus/levelselection_snow.h"
#include "game/menus/main_menu.h"
#include "game/menus/mod_sclection.h"
#include "game/menus/settings_screen.h"
#include "game/menus/vehicle_selection.h"
#include "game/play/camera_default.h"
#include "game/play/course_guide.h"
#include "game/play/final_game_over.h"
#include "game/play/final_game_oversnow.h"
#include "game/play/game_over.h"
#include "game/play/hud_camera_script.h"
#include "game/play/hud_camera_scriptsnow.h"
#include "game/play/invoke_events.h"
#include "game/play/level_clock.h"
#include "game/play/level_info.h"
#include "game/play/on_screen_controls.h"
#include "game/play/on_screen_steering.h"
#include "game/play/player_trigger_controller.h"
#include "game/play/player_triigger.h"
#include "game/play/player_triigger_snow.h"
#include "game/play/quick_retry.h"
#include "game/play/start_countdown.h"
#include "game/play/vehicle_recovery.h"
#include "game/progress/ghost_car.h"
#include "game/progress/level_grid_badges.h"
#include "game/progress/run_recorder.h"
#include "game/progress/run_summary.h"
#include "game/props/imprint_camera_gate.h"
#include "game/props/imprint_manager.h"
#include "game/props/lift.h"
#include "game/props/pressure_plate.h"
#include "game/props/shaking_platform.h"
#include "game/vehicle/autopilot.h"
#include "game/vehicle/cam_type.h"
#include "game/vehicle/key_pilot.h"
#include "game/vehicle/lerpcamera.h"
#include "game/vehicle/offroad_camera_controller.h"
#include "game/vehicle/offroad_car_controller.h"
#include "game/vehicle/offroad_wheel.h"
#include "game/vehicle/offroadwheel.h"
#include "game/vehicle/other_offroad_elements.h"
#include "game/vehicle/rig_showcase_selector.h"
#include "game/vehicle/rotate_camera.h"
#include "game/vehicle/smooth_follow_c_sharp.h"
#include "game/vehicle/stick_man_controller.h"
#include "game/vehicle/suspension_offroad_car.h"
#include "game/vehicle/vehicle_handling.h"

namespace game {

// `describe` is an overload set with one function per type, and the template argument on each line
// selects which one &describe means. The compiler therefore checks the type against its describe,
// but not the quoted name: a misspelt string still compiles and registers the type under that
// wrong name. The strings here repeat the C++ names exactly, case included, so renaming a class in
// C++ alone leaves its registered name as it was.
void register_classes(engine::reflect::Registry& r) {
    // game/vehicle
    r.add_enum<CamType>("CamType", cam_type_names());
    r.add_record<OffroadWheel>("OffroadWheel", &describe);
    r.add_record<OtherOffroadElements>("OtherOffroadElements", &describe);
    // Offroad_Wheel and OffroadWheel are two different records whose names differ only by the
    // underscore. Swapping the two strings would still compile and give each type the other's
    // name.
    r.add_record<Offroad_Wheel>("Offroad_Wheel", &describe);
    r.add_class<SmoothFollowCSharp>("SmoothFollowCSharp", &describe);
    r.add_class<rotateCamera>("rotateCamera", &describe);
    r.add_class<StickManController>("StickManController", &describe);
    // Unlike its neighbours this call is not handed r, so passing another registry to
    // register_classes() does not redirect it. It runs again each time register_classes() does.
    add_walker_properties();
    r.add_class<SuspensionOffroadCar>("SuspensionOffroadCar", &describe);
    r.add_class<OffroadCarController>("OffroadCarController", &describe);
    r.add_class<lerpcamera>("lerpcamera", &describe);
    r.add_class<RigShowcaseSelector>("RigShowcaseSelector", &describe);
    // Only fields are described for it, no operations. Its stuck and reverse timers are not among
    // them; Recoveries, raised each time it starts backing off, is what shows from outside that it
    // got stuck.
    r.add_class<Autopilot>("Autopilot", &describe);
    r.add_class<KeyPilot>("KeyPilot", &describe);
    r.add_class<VehicleHandling>("VehicleHandling", &describe);
    r.add_class<OffroadCameraController>("OffroadCameraController", &describe);
    // game/props
    r.add_class<ImprintManager>("ImprintManager", &describe);
    // Reach is read on every update, so a change made through the registry counts from the gate's
    // next one. The vehicle it found and its search countdown are not described.
    r.add_class<ImprintCameraGate>("ImprintCameraGate", &describe);
    // Its description has no operation, so Press() is not offered by name here. Presses doubles as
    // the latch for Once: setting it back to 0 lets a plate that has already fired answer again.
    r.add_class<PressurePlate>("PressurePlate", &describe);
    // LiftUp and LiftDown are callable by name. UpPosition is worked out once, in start(), so a
    // LiftHeight changed after that does not move the top; UpPosition itself has to change.
    r.add_class<Lift>("Lift", &describe);
    // Here the height is read at each StartShaking() and the speed on every update, so a new
    // ShakingHeight waits for the next start while a new ShakingSpeed acts at once.
    r.add_class<ShakingPlatform>("ShakingPlatform", &describe);
    // game/play
    r.add_record<LevelInfo>("LevelInfo", &describe);
    r.add_class<PlayerTriiggerSnow>("PlayerTriiggerSnow", &describe);
    r.add_class<LevelClock>("LevelClock", &describe);
    r.add_class<StartCountdown>("StartCountdown", &describe);
    r.add_class<CourseGuide>("CourseGuide", &describe);
    r.add_class<QuickRetry>("QuickRetry", &describe);
    r.add_class<CameraDefault>("CameraDefault", &describe);
    r.add_class<VehicleRecovery>("VehicleRecovery", &describe);
    r.add_class<InvokeEvents>("InvokeEvents", &describe);
    r.add_class<OnScreenSteering>("OnScreenSteering", &describe);
    r.add_class<HudCameraScript>("HudCameraScript", &describe);
    r.add_class<OnScreenControls>("OnScreenControls", &describe);
    r.add_class<PlayerTriggerController>("PlayerTriggerController", &describe);
    // The snow classes are registered separately from their plain namesakes, and their spelling is
    // not uniform: FinalGameOversnow and HudCameraScriptsnow take a small s, PlayerTriiggerSnow
    // and LevelselectionSnow a capital one. A lookup that respects case needs the exact form.
    r.add_class<FinalGameOversnow>("FinalGameOversnow", &describe);
    r.add_class<FinalGameOver>("FinalGameOver", &describe);
    r.add_class<HudCameraScriptsnow>("HudCameraScriptsnow", &describe);
    // The double i belongs to both the class name and the string. Changing the string alone would
    // compile, but the class would then no longer be registered under the name used until now.
    r.add_class<PlayerTriigger>("PlayerTriigger", &describe);
    r.add_class<GameOver>("GameOver", &describe);
    // game/menus
    r.add_class<GarageOrbitCamera>("GarageOrbitCamera", &describe);
    r.add_class<Levelselection>("Levelselection", &describe);
    r.add_class<GarageTurntable>("GarageTurntable", &describe);
    r.add_class<MainMenu>("MainMenu", &describe);
    r.add_class<LevelselectionSnow>("LevelselectionSnow", &describe);
    r.add_class<ModSclection>("ModSclection", &describe);
    r.add_class<VehicleSelection>("VehicleSelection", &describe);
    r.add_class<SettingsScreen>("SettingsScreen", &describe);
    // game/core
    r.add_class<splash>("splash", &describe);
    // game/ads
    r.add_class<AndroidDialogAndToastBinding>("AndroidDialogAndToastBinding", &describe);
    r.add_class<ShareAndRate>("ShareAndRate", &describe);
    r.add_class<Rectangularad>("Rectangularad", &describe);
    r.add_class<AdsPluginScript>("AdsPluginScript", &describe);
    r.add_class<GuiManager>("GuiManager", &describe);
    // game/dev
    r.add_class<PropsShowcasePanel>("PropsShowcasePanel", &describe);
    // No build switch surrounds this group, so the dev classes are registered wherever this
    // function runs, just like the others.
    r.add_class<DevProbe>("DevProbe", &describe);
    r.add_class<DevKeeper>("DevKeeper", &describe);
    r.add_class<AdsPanel>("AdsPanel", &describe);
    // game/progress
    r.add_class<RunRecorder>("RunRecorder", &describe);
    r.add_class<GhostCar>("GhostCar", &describe);
    // medal is set only when start() accepts the recorded run, so a reader sees 0 both for a run
    // without a medal and for no run shown at all. The medals table is not among the described
    // fields.
    r.add_class<RunSummary>("RunSummary", &describe);
    r.add_class<LevelGridBadges>("LevelGridBadges", &describe);
}

}  // namespace game
