// "GamePlayNight" and "GamePlaySnow": one level of a mode. Both are built
// by one function from a look table; what differs is the mode's twin
// classes (controller, finish-line handler) and how the world looks.
//
//   GameManager       the level controller (HudCameraScript or
//                     HudCameraScriptsnow) with its click voice
//   LevelParent       the chosen level's template goes here
//   Cars              the seven vehicles in garage order, all hidden until
//                     the controller shows the chosen one; each carries the
//                     mode's finish-line handler
//   Main Camera       the chase camera (OutSideCamera), tag "MainCamera"
//   StartCountdown    the 3-2-1-GO that holds the vehicle and the clock
//   LevelClock        elapsed time, time limit (red and ticking at the end)
//                     and wreck watch
//   CourseGuide       chevron to the next checkpoint, distance to the finish
//                     and its bar, speedometer
//   RunRecorder, Ghost, QuickRetry   the best run's record and ghost, the retry key
//   VehicleRecovery   puts the vehicle back at the last checkpoint after a slip
//   RecoveryFade      the full-screen shade a recovery fades out and in behind
//   Moon / Sun, Environment
//   HUD               level number, clock, guidance, countdown, camera /
//                     controls / reset /
//                     pause buttons; Controls with the two steering sets;
//                     the pause menu (and its settings panel); the
//                     loading panel
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "content/content_parts.h"
#include "content/levels/course_look.h"
#include "content/levels/level_catalogue.h"
#include "content/scenes/play_widgets.h"
#include "content/scenes/run_extras.h"
#include "content/scenes/settings_panel.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_element.h"
#include "game/core/scene_names.h"
#include "game/menus/settings_screen.h"
#include "game/play/course_guide.h"
#include "game/play/hud_camera_script.h"
#include "game/play/hud_camera_scriptsnow.h"
#include "game/play/invoke_events.h"
#include "game/play/level_clock.h"
#include "game/play/on_screen_controls.h"
#include "game/play/on_screen_steering.h"
#include "game/play/player_triigger.h"
#include "game/play/player_triigger_snow.h"
#include "game/play/screen_fade.h"
#include "game/play/start_countdown.h"
#include "game/play/vehicle_recovery.h"
#include "game/vehicle/smooth_follow_c_sharp.h"

namespace content {

namespace {

using engine::Color;
using engine::Rect;

struct GameplayLook {
    std::string_view scene;
    CourseSet set;
    // The world: the sky and its light (content/levels/course_look.h).
    const CourseLook* world;
    const char* light_name;
    // The HUD.
    Color hud_panel;
    Color hud_button;
    Color hud_text;
    Color caption;  // words straight on the world, clear of any panel
    Color pause_backdrop;
    Color loading_backdrop;
    Color ghost_color;  // the see-through ghost of the best run
};

constexpr GameplayLook k_night_look{
    game::scenes::GamePlayNight,  CourseSet::night,
    &k_night_gameplay_look,       "Moon",
    {0.02f, 0.03f, 0.07f, 0.70f}, {0.12f, 0.16f, 0.30f, 0.92f},
    {0.95f, 0.80f, 0.35f, 1.0f},  {0.95f, 0.80f, 0.35f, 1.0f},
    {0.01f, 0.02f, 0.05f, 0.85f}, {0.02f, 0.03f, 0.07f, 1.0f},
    {0.55f, 0.85f, 1.0f, 0.35f},
};

constexpr GameplayLook k_snow_look{
    game::scenes::GamePlaySnow,   CourseSet::snow,
    &k_snow_gameplay_look,        "Sun",
    {0.20f, 0.30f, 0.45f, 0.60f}, {0.18f, 0.38f, 0.62f, 0.92f},
    {1.0f, 1.0f, 1.0f, 1.0f},     {0.08f, 0.20f, 0.38f, 1.0f},
    {0.30f, 0.40f, 0.55f, 0.85f}, {0.55f, 0.65f, 0.78f, 1.0f},
    {0.15f, 0.40f, 0.95f, 0.40f},
};

// Every vehicle waits at the course's start: the origin, facing +z, its
// wheels just above the ground so it settles onto its springs.
constexpr glm::vec3 k_vehicle_start{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 k_camera_start{0.0f, 4.4f, -6.5f};
constexpr float k_camera_look_ahead = 9.0f;  // metres
// The lowest drivable surface of any course is a shaking platform at rest,
// 0.3 m below the ground; the bog around the road and the pits under the
// lifts lie 3 m down and have no way out. A vehicle whose root sinks below
// this has left the course.
constexpr float k_below_course = -1.5f;

// The HUD, clear of the top-right banner (640 x 100) and of the touch
// layer's controls along the bottom corners.
constexpr Rect k_level_label{40.0f, 24.0f, 250.0f, 70.0f};
constexpr Rect k_level_name{290.0f, 30.0f, 420.0f, 60.0f};
constexpr Rect k_clock_label{40.0f, 96.0f, 460.0f, 64.0f};
constexpr Rect k_hud_backing{24.0f, 16.0f, 700.0f, 152.0f};
constexpr float k_button_x = 1680.0f;
constexpr float k_button_w = 200.0f;
constexpr float k_button_h = 90.0f;
constexpr float k_button_top = 130.0f;
constexpr float k_button_gap = 16.0f;
// Guidance along the top middle, between the level's panel and the banner;
// the speedometer at the bottom middle, between the touch controls.
constexpr Rect k_progress_track{760.0f, 34.0f, 400.0f, 22.0f};
constexpr Rect k_progress_backing{750.0f, 24.0f, 420.0f, 84.0f};
constexpr Rect k_to_finish{760.0f, 60.0f, 400.0f, 44.0f};
constexpr Rect k_chevron_area{900.0f, 116.0f, 120.0f, 120.0f};
constexpr int k_chevron_dots = 11;
constexpr float k_chevron_dot = 18.0f;
constexpr Rect k_speed_backing{800.0f, 950.0f, 320.0f, 100.0f};
constexpr Rect k_speed_label{800.0f, 955.0f, 320.0f, 90.0f};
constexpr Rect k_countdown_label{0.0f, 330.0f, 1920.0f, 300.0f};
constexpr engine::Color k_chevron_color{1.0f, 0.80f, 0.18f, 1.0f};
constexpr engine::Color k_progress_color{0.35f, 0.85f, 0.40f, 1.0f};
constexpr engine::Color k_track_color{0.0f, 0.0f, 0.0f, 0.45f};

Rect hud_button_rect(int row) {
    return {k_button_x, k_button_top + static_cast<float>(row) * (k_button_h + k_button_gap),
            k_button_w, k_button_h};
}

template <class Controller>
void bind(engine::Button& button, Controller& controller, void (game::LevelController::*op)()) {
    button.on_click.add_listener(static_cast<game::LevelController*>(&controller), op);
}

void build_world_look(engine::World& world, const GameplayLook& look) {
    auto& light = world.create(look.light_name).add_component<engine::Light>();
    light.type = engine::Light::Type::directional;
    auto& env = world.create("Environment").add_component<engine::Environment>();
    apply(*look.world, env, light);
}

constexpr engine::Rect k_pause_card{660.0f, 170.0f, 600.0f, 730.0f};

// The pause menu: resume, restart, menu. It sounds a soft tick each time it
// opens or closes, through InvokeEvents. Built after the controller's voice.
engine::GameObject& build_pause_menu(engine::World& world, engine::GameObject& hud,
                                     game::LevelController& controller, const GameplayLook& look) {
    engine::GameObject& menu =
        widgets::panel(world, &hud, "PauseMenu", widgets::k_full_screen, look.pause_backdrop);
    // The card holds every button of the menu, SETTINGS (added by the
    // scene below the three) included.
    widgets::panel(world, &menu, "Card", k_pause_card, look.hud_panel);
    widgets::label(world, &menu, "Title", {660.0f, 190.0f, 600.0f, 110.0f}, "PAUSED", 84.0f,
                   look.hud_text);
    // The back key closes the pause menu, as the button does.
    auto& resume = widgets::button(world, &menu, "Resume", {760.0f, 330.0f, 400.0f, 110.0f},
                                   "RESUME", look.hud_button, 48.0f);
    resume.role = engine::ButtonRole::back;
    bind(resume, controller, &game::LevelController::resumeFunction);
    bind(widgets::button(world, &menu, "Restart", {760.0f, 470.0f, 400.0f, 110.0f}, "RESTART",
                         look.hud_button, 48.0f),
         controller, &game::LevelController::restart);
    bind(widgets::button(world, &menu, "Menu", {760.0f, 610.0f, 400.0f, 110.0f}, "MAIN MENU",
                         look.hud_button, 48.0f),
         controller, &game::LevelController::Menu);

    // A hidden object is silent, so the tick plays on the controller's voice.
    auto& events = menu.add_component<game::InvokeEvents>();
    const engine::Ref<engine::AudioSource> voice(
        controller.game_object().get_component<engine::AudioSource>());
    const engine::AudioClipPtr tick = engine::synth_clip("SettingsClick");
    const auto sound = [voice, tick] {
        if (engine::AudioSource* s = voice.get()) {
            s->play_one_shot(tick);
        }
    };
    events.onEnable.add_listener(sound);
    events.onDisable.add_listener(sound);
    menu.set_active(false);
    return menu;
}

// A marker object: a point of the course for the level records.
engine::Transform& marker(engine::World& world, engine::GameObject& parent, std::string name,
                          glm::vec3 at) {
    engine::GameObject& o = world.create(std::move(name), &parent);
    o.transform().set_local_position(at);
    return o.transform();
}

// The twenty level records: each level's number on the HUD (shown when the
// level starts), its time limit and its course points from the level's data
// file. A level whose file cannot be read keeps its number, no limit and no
// points; the loader has said what is wrong with the file.
void build_level_records(engine::World& world, engine::GameObject& hud,
                         game::LevelController& controller, const GameplayLook& look) {
    engine::GameObject& numbers = world.create("LevelNumbers", &hud);
    engine::GameObject& points = world.create("CoursePoints");
    for (int n = 1; n <= k_levels_per_set; ++n) {
        const std::optional<LevelRecordData> data = load_level_record(look.set, n);
        engine::Text& number = widgets::label(world, &numbers, "LevelNo" + std::to_string(n),
                                              k_level_label, "LEVEL " + std::to_string(n), 54.0f,
                                              look.hud_text, engine::TextAlign::left);
        game::LevelInfo record;
        record.levelno = std::to_string(n);
        record.LevelNo = number.game_object();
        engine::GameObject& level = world.create(level_template_name(look.set, n), &points);
        record.startPoint = marker(world, level, "Start", glm::vec3(0.0f));
        if (data) {
            widgets::label(world, &number.game_object(), "Name", k_level_name, data->name, 36.0f,
                           engine::colors::white, engine::TextAlign::left);
            record.levelTime = data->level_time;
            for (std::size_t i = 0; i < data->checkpoints.size(); ++i) {
                record.checkPoints.emplace_back(marker(
                    world, level, "Checkpoint " + std::to_string(i + 1), data->checkpoints[i]));
            }
            record.EndPoint = marker(world, level, "Finish", data->finish);
        }
        number.game_object().set_active(false);
        controller.levels.push_back(std::move(record));
    }
}

// Where the course goes and how fast: the chevron, the way to the finish
// and the speedometer, drawn under the pause menu and the loading panel
// (they are created later, so they cover it).
void build_guide(engine::World& world, engine::GameObject& hud, game::LevelClock& clock,
                 const GameplayLook& look) {
    engine::GameObject& guide_object = world.create("Guide", &hud);
    auto& guide = guide_object.add_component<game::CourseGuide>();
    guide.clock = clock;
    if (engine::GameObject* cam = world.find_with_tag("MainCamera")) {
        guide.viewer = cam->transform();
    }
    widgets::panel(world, &guide_object, "ProgressBacking", k_progress_backing, look.hud_panel);
    widgets::panel(world, &guide_object, "ProgressTrack", k_progress_track, k_track_color);
    Rect fill = k_progress_track;
    fill.width = 0.0f;
    guide.progressFill =
        widgets::panel(world, &guide_object, "ProgressFill", fill, k_progress_color)
            .get_component<engine::Image>();
    guide.progressArea = k_progress_track;
    guide.distanceText = widgets::label(world, &guide_object, "ToFinish", k_to_finish, "", 34.0f,
                                        engine::colors::white);
    guide.chevronArea = k_chevron_area;
    engine::GameObject& chevron = world.create("Chevron", &guide_object);
    for (int i = 0; i < k_chevron_dots; ++i) {
        engine::GameObject& dot =
            widgets::panel(world, &chevron, "Dot" + std::to_string(i + 1),
                           {0.0f, 0.0f, k_chevron_dot, k_chevron_dot}, k_chevron_color);
        guide.chevronDots.emplace_back(dot.get_component<engine::Image>());
    }
    widgets::panel(world, &guide_object, "SpeedBacking", k_speed_backing, look.hud_panel);
    guide.speedText = widgets::label(world, &guide_object, "Speed", k_speed_label, "0 km/h", 64.0f,
                                     look.hud_text);
}

template <class Controller, class FinishHandler>
void build_gameplay(engine::World& world, const GameplayLook& look) {
    engine::GameObject& manager = world.create("GameManager");
    auto& controller = manager.add_component<Controller>();
    auto& voice = manager.add_component<engine::AudioSource>();
    controller.click = engine::synth_clip("ButtonClick");
    voice.clip = controller.click;

    engine::GameObject& level_parent = world.create("LevelParent");
    controller.LevelParent = level_parent.transform();

    // The garage's seven vehicles, hidden until chosen.
    engine::GameObject& cars = world.create("Cars");
    std::array<engine::Ref<engine::Transform>, k_vehicle_count> car_transforms{};
    for (std::size_t i = 0; i < k_vehicles.size(); ++i) {
        const VehicleEntry& entry = k_vehicles[i];
        engine::GameObject* car =
            engine::resources().has(entry.template_name)
                ? engine::resources().instantiate(world, entry.template_name, &cars.transform())
                : nullptr;
        if (!car) {
            engine::log_error(std::string(look.scene) + ": vehicle " + std::to_string(i + 1) +
                              " has no template \"" + std::string(entry.template_name) + "\"");
            controller.Cars.emplace_back();
            continue;
        }
        car->transform().set_local_position(k_vehicle_start);
        car->add_component<FinishHandler>();
        car->set_active(false);
        controller.Cars.emplace_back(car);
        car_transforms[i] = car->transform();
    }

    {
        engine::GameObject& cam = world.create("Main Camera");
        cam.set_tag("MainCamera");
        cam.transform().set_local_position(k_camera_start);
        cam.transform().look_at(k_vehicle_start);
        auto& camera = cam.add_component<engine::Camera>();
        camera.field_of_view = 60.0f;
        camera.far_clip = 1500.0f;
        auto& follow = cam.add_component<game::SmoothFollowCSharp>();
        follow.distance = game::LevelController::k_camera_presets[0].distance;
        follow.height = game::LevelController::k_camera_presets[0].height;
        // Aimed past the vehicle: it sits low in the picture and the road
        // ahead, where the next bend is, fills the rest.
        follow.lookAhead = k_camera_look_ahead;
        follow.vehicles.assign(car_transforms.begin(), car_transforms.end());
        controller.OutSideCamera = cam;
    }

    build_world_look(world, look);

    // The HUD.
    engine::GameObject& hud = world.create("HUD");
    widgets::panel(world, &hud, "InfoBacking", k_hud_backing, look.hud_panel);
    build_level_records(world, hud, controller, look);
    engine::Text& clock_text = widgets::label(world, &hud, "Clock", k_clock_label, "0:00", 46.0f,
                                              engine::colors::white, engine::TextAlign::left);

    // The on-screen driving controls: the touch layer draws and reads them
    // (with the steering set's caption, so it shows and hides with them);
    // the two sets decide how it steers.
    engine::GameObject& controls = world.create("Controls", &hud);
    controls.add_component<game::OnScreenControls>();
    engine::GameObject& steering = world.create("SteeringControl", &controls);
    steering.add_component<game::OnScreenSteering>().steering = 0;
    engine::GameObject& buttons = world.create("UIControl", &controls);
    buttons.add_component<game::OnScreenSteering>().steering = 1;
    buttons.set_active(false);
    // The HUD buttons go with the driving controls: the pause menu hides them.
    bind(widgets::button(world, &controls, "CameraButton", hud_button_rect(0), "CAMERA",
                         look.hud_button),
         controller, &game::LevelController::switchCameraFunction);
    bind(widgets::button(world, &controls, "ControlButton", hud_button_rect(1), "CONTROLS",
                         look.hud_button),
         controller, &game::LevelController::SwitchControl);
    bind(widgets::button(world, &controls, "ResetButton", hud_button_rect(2), "RESET",
                         look.hud_button),
         controller, &game::LevelController::ResetCar1);
    // Escape and the controller's Start press it while the player drives.
    auto& pause = widgets::button(world, &controls, "PauseButton", hud_button_rect(3), "PAUSE",
                                  look.hud_button);
    pause.role = engine::ButtonRole::pause;
    bind(pause, controller, &game::LevelController::pauseFunction);

    controller.controls = controls;
    controller.SteeringControl = steering;
    controller.UIControl = buttons;
    controller.mycontrol = 1;

    // The countdown before the clock, so the frame of GO already counts;
    // both, and the guidance, before the pause menu, which covers them.
    engine::GameObject& count_object = world.create("StartCountdown");
    auto& countdown = count_object.add_component<game::StartCountdown>();
    count_object.add_component<engine::AudioSource>();
    countdown.countText =
        widgets::label(world, &hud, "Countdown", k_countdown_label, "3", 260.0f, look.hud_text);
    countdown.countClip = engine::synth_clip("SettingsClick");
    countdown.goClip = engine::synth_clip("ButtonClick");

    engine::GameObject& clock_object = world.create("LevelClock");
    auto& clock = clock_object.add_component<game::LevelClock>();
    clock_object.add_component<engine::AudioSource>();
    clock.controllerClass = std::string(controller.twin().controller_class);
    clock.clockText = clock_text;
    clock.fallHeight = k_below_course;
    clock.countdown = countdown;
    clock.tickClip = engine::synth_clip("ButtonClick");

    auto& recovery = world.create("VehicleRecovery").add_component<game::VehicleRecovery>();
    recovery.controller = controller;
    clock.recovery = recovery;

    build_guide(world, hud, clock, look);

    controller.pauseMenu = build_pause_menu(world, hud, controller, look);
    // Settings over the pause menu; the game stays paused behind it. The
    // button first, so the open panel covers it.
    engine::Button& open_settings =
        widgets::button(world, controller.pauseMenu.get(), "Settings",
                        {760.0f, 760.0f, 400.0f, 90.0f}, "SETTINGS", look.hud_button, 40.0f);
    game::SettingsScreen& settings = build_settings_panel(world, &hud);
    open_settings.on_click.add_listener(&settings, &game::SettingsScreen::Open);
    controller.Loading = widgets::loading_panel(world, &hud, look.loading_backdrop);
    run_extras::add_to_gameplay(world, controller, look.ghost_color);
    // In a window that is not 16:9 the HUD holds on to the window's corners:
    // the level's records at the top left, the buttons at the top right; the
    // guidance keeps to the top and bottom middle, the countdown, the pause
    // menu and the loading screen stay centred.
    engine::anchor_tree(controls, engine::UiAnchor::top_right());
    engine::anchor_tree(*controller.pauseMenu, engine::UiAnchor::centre());
    engine::anchor_tree(*controller.Loading, engine::UiAnchor::centre());
    engine::anchor_tree(settings.game_object(), engine::UiAnchor::centre());
    engine::anchor_tree(*hud.find_child("Countdown"), engine::UiAnchor::centre());
    engine::GameObject& guide = *hud.find_child("Guide");
    engine::anchor_tree(*guide.find_child("SpeedBacking"), engine::UiAnchor::bottom());
    engine::anchor_tree(*guide.find_child("Speed"), engine::UiAnchor::bottom());
    engine::anchor_tree(guide, engine::UiAnchor::top());
    engine::anchor_tree(hud, engine::UiAnchor::top_left());

    // Made last, so its shade covers the course, the HUD and its menus while
    // a recovery fades out and back in; it spans the whole window.
    engine::GameObject& fade = world.create("RecoveryFade");
    auto& screen_fade = fade.add_component<game::ScreenFade>();
    screen_fade.recovery = recovery;
    screen_fade.shade =
        widgets::panel(world, &fade, "Shade", widgets::k_full_screen, engine::colors::clear)
            .get_component<engine::Image>();
    screen_fade.shade->anchor = {engine::AnchorSide::stretch, engine::AnchorSide::stretch};
    screen_fade.shade->game_object().set_active(false);
}

}  // namespace

void add_gameplay_scenes(engine::SceneCatalogue& scenes) {
    scenes.add(std::string(k_night_look.scene), [](engine::World& w) {
        build_gameplay<game::HudCameraScript, game::PlayerTriigger>(w, k_night_look);
    });
    scenes.add(std::string(k_snow_look.scene), [](engine::World& w) {
        build_gameplay<game::HudCameraScriptsnow, game::PlayerTriiggerSnow>(w, k_snow_look);
    });
}

}  // namespace content
