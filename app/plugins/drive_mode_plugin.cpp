// --autopilot and --demo: the autopilot takes the wheel of the player's
// vehicle in every gameplay or level-drive scene, and in the demo a
// director presses the menus' buttons the way a player would (through the
// operations the buttons are bound to), so the whole flow plays by itself
// from boot to the results screen, over and over.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <array>
#include "app/drive_mode.h"
#include "app/plugins/plugin_parts.h"
#include "app/session.h"
#include "app/session_plugin.h"
#include "content/levels/level_drive.h"
#include "engine/app/services.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/frame/engine_system.h"
#include "engine/input/key_code.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/progress_store.h"
#include "game/ads/ads_plugin_script.h"
#include "game/core/scene_names.h"
#include "game/play/start_countdown.h"
#include "game/vehicle/autopilot.h"
#include "game/vehicle/key_pilot.h"
#include "services/ads_sdk/ad_network.h"
#include "services/consent/consent_package.h"

namespace app {

namespace {

constexpr double k_beat = 2.0;        // seconds the demo lingers on a screen before it acts
constexpr double k_panel_wait = 4.5;  // a menu panel swap takes 3.5 s

class DriveModePlugin final : public SessionPlugin,
                              public engine::SceneListener,
                              public engine::EngineSystem {
  public:
    void attach(Session& session) override {
        if (drive_mode().kind == DriveMode::Kind::player) {
            return;
        }
        session_ = &session;
        attached_.push_back(session.engine().add_system(this));
        attached_.push_back(session.engine().scenes().add_listener(this));
        engine::ProgressStore& store = session.store();
        if (drive_mode().kind == DriveMode::Kind::autopilot) {
            store.set_int(drive_mode().set == content::CourseSet::night ? "Level" : "Levelsnow",
                          drive_mode().level);
        }
        if (drive_mode().kind == DriveMode::Kind::autopilot && drive_mode().vehicle > 0) {
            store.set_int("Vehicle", drive_mode().vehicle);
        } else if (store.get_int("Vehicle") == 0) {
            store.set_int("Vehicle", 1);
        }
    }

    void detach(Session& /*session*/) override {
        attached_.clear();
        session_ = nullptr;
    }

    void on_scene_loaded(const engine::SceneEntry& scene) override {
        if (drive_mode().kind == DriveMode::Kind::autopilot) {
            bring_ad_manager();
        }
        scene_ = scene.name;
        scene_index_ = scene.build_index;
        entered_at_ = now();
        step_ = 0;
        pilot_ = nullptr;
        key_pilot_ = nullptr;
        engage_failed_ = false;
    }

    // Runs at the start of every frame, between the frame's own phases, so
    // what it calls acts exactly as a button press between two frames does.
    void deliver_events() override {
        if (!session_) {
            return;
        }
        if (drive_mode().kind == DriveMode::Kind::autopilot) {
            autopilot_frame();
        } else {
            demo_frame();
        }
    }

  private:
    // An autopilot run starts past the start-up scene, which is what brings
    // the ad manager (kept across every later load): it brings one of its
    // own, without the consent flow, so the results screen finds the ads it
    // calls for as in a player's game.
    void bring_ad_manager() {
        if (game::AdsPluginScript::Instance()) {
            return;
        }
        auto& ads = world().create("AdsManager").add_component<game::AdsPluginScript>();
        ads.runStartUpFlow = false;
    }

    double now() const { return session_ ? session_->engine().time().unscaled_time : 0.0; }
    double here() const { return now() - entered_at_; }
    engine::World& world() { return session_->engine().world(); }

    static bool is_drive_scene(const std::string& name, content::CourseSet& set) {
        if (name == game::scenes::GamePlayNight || name == content::k_level_drive_night) {
            set = content::CourseSet::night;
            return true;
        }
        if (name == game::scenes::GamePlaySnow || name == content::k_level_drive_snow) {
            set = content::CourseSet::snow;
            return true;
        }
        return false;
    }

    // A gameplay scene holds the vehicle until its countdown says GO.
    bool held_at_start() {
        const auto* countdown = world().find_component<game::StartCountdown>();
        return countdown && !countdown->started();
    }

    // Puts the autopilot on the vehicle once the scene's objects are there
    // and the start has been given, so its time runs with the level clock.
    game::Autopilot* drive() {
        content::CourseSet set{};
        if (!is_drive_scene(scene_, set)) {
            return nullptr;
        }
        if (!pilot_ && step_ == 0 && here() > 0.0 && !held_at_start()) {
            step_ = 1;
            const int level =
                session_->store().get_int(set == content::CourseSet::night ? "Level" : "Levelsnow");
            pilot_ = content::engage_autopilot(world(), set, level);
            engage_failed_ = pilot_ == nullptr;
            if (pilot_) {
                engine::log_info("autopilot: driving " + content::level_template_name(set, level));
                pilot_life_ = pilot_->life_token();
            }
        }
        if (pilot_ && (!pilot_life_ || !pilot_life_->alive)) {
            pilot_ = nullptr;
        }
        return pilot_;
    }

    // Puts the key pilot on the vehicle, as drive() does the autopilot.
    game::KeyPilot* key_drive() {
        content::CourseSet set{};
        if (!is_drive_scene(scene_, set)) {
            return nullptr;
        }
        if (!key_pilot_ && step_ == 0 && here() > 0.0) {
            step_ = 1;
            const int level =
                session_->store().get_int(set == content::CourseSet::night ? "Level" : "Levelsnow");
            key_pilot_ = content::engage_key_pilot(world(), set, level);
            if (key_pilot_) {
                key_pilot_->Slips = drive_mode().slips;
                engine::log_info("key pilot: driving " + content::level_template_name(set, level) +
                                 " in vehicle " +
                                 std::to_string(session_->store().get_int("Vehicle")));
                pilot_life_ = key_pilot_->life_token();
            }
        }
        if (key_pilot_ && (!pilot_life_ || !pilot_life_->alive)) {
            key_pilot_ = nullptr;
        }
        return key_pilot_;
    }

    // The key pilot's keys, pressed on the keyboard the game reads before
    // this frame's input phase: its presses take a player's whole path.
    void press_keys(const game::KeyPilot* pilot) {
        engine::DeviceState& d = session_->devices();
        const auto& k = pilot ? pilot->keys() : std::array<bool, game::KeyPilot::key_count>{};
        d.keys[engine::key::up_arrow] = k[game::KeyPilot::up];
        d.keys[engine::key::down_arrow] = k[game::KeyPilot::down];
        d.keys[engine::key::left_arrow] = k[game::KeyPilot::left];
        d.keys[engine::key::right_arrow] = k[game::KeyPilot::right];
        d.keys[engine::key::r] = k[game::KeyPilot::recover];
    }

    void autopilot_frame() {
        DriveMode& mode = drive_mode();
        game::Autopilot* pilot = mode.keys ? nullptr : drive();
        game::KeyPilot* keys = mode.keys ? key_drive() : nullptr;
        if (mode.keys) {
            press_keys(keys);
        }
        const bool engaged = pilot || keys;
        if (engaged) {
            const engine::Behaviour* driver = pilot ? static_cast<engine::Behaviour*>(pilot) : keys;
            last_position_ = driver->transform().position();
        }
        const bool results =
            scene_ == game::scenes::GameOver || scene_ == game::scenes::GameOverSnow;
        const std::string name = content::level_template_name(mode.set, mode.level);
        const char* who = mode.keys ? "key pilot" : "autopilot";
        if (engaged && limit_ < 0.0) {
            const auto record = content::load_level_record(mode.set, mode.level);
            limit_ = record ? static_cast<double>(record->level_time) : 0.0;
            started_at_ = session_->engine().time().time;
        }
        // A person's time runs from when the vehicle can move: a start hold
        // (a countdown) is not theirs.
        if (keys && keys->MovingSince >= 0.0f && !moving_) {
            moving_ = true;
            started_at_ = static_cast<double>(keys->MovingSince);
        }
        if (engage_failed_ && !mode.failed && session_->headless()) {
            // The scene has no vehicle the autopilot could take: nothing
            // would ever end this run.
            mode.failed = true;
            report("autopilot: cannot drive " + name + " in scene " + scene_, true);
            session_->engine().app().quit();
        }
        const double driven = session_->engine().time().time - started_at_;
        const bool crossed = pilot ? pilot->CrossedFinish : keys && keys->CrossedFinish;
        if (crossed && !mode.finished) {
            mode.finished = true;
            mode.finish_seconds = driven;
            report(
                std::string(who) + ": " + name + " finished after " + std::to_string(driven) + " s",
                false);
            if (session_->headless() && scene_.rfind("LevelDrive", 0) == 0) {
                session_->engine().app().quit();
            }
        }
        if (engaged && !mode.finished && !mode.failed && !mode.untimed && limit_ > 0.0 &&
            driven > limit_) {
            mode.failed = true;
            report(std::string(who) + ": " + name + " not finished within its " +
                       std::to_string(limit_) + " s",
                   true);
            if (session_->headless()) {
                session_->engine().app().quit();
            }
        }
        // A crash loads the wreck scene: the run is over and lost, and a
        // headless run says so at once instead of idling to its frame limit.
        if (scene_ == game::scenes::Game_Play && !mode.finished && !mode.failed) {
            mode.failed = true;
            // Where, so whoever tunes the level or the pilot can go and look.
            report(std::string(who) + ": " + name + " wrecked at x " +
                       std::to_string(last_position_.x) + ", z " + std::to_string(last_position_.z),
                   true);
            if (session_->headless()) {
                session_->engine().app().quit();
            }
        }
        // The results screen without the finish: the level's own clock ran
        // out first (it counts from the level's start, the pilot's time from
        // when the vehicle first moved).
        if (results && !mode.finished && !mode.failed && limit_ >= 0.0) {
            mode.failed = true;
            report(std::string(who) + ": " + name + " ran out of time on the level's clock", true);
        }
        if (results && session_->headless()) {
            session_->engine().app().quit();  // the results screen is where a level ends
        }
    }

    // The outcome of an autopilot run is what the person who started it
    // waits for: on the console whatever the log shows there, and in the log.
    static void report(const std::string& text, bool error) {
        std::cout << text << std::endl;
        if (error) {
            engine::log_error(text);
        } else {
            engine::log_info(text);
        }
    }

    // Calls CLASS.OP on the one live instance, as a bound button does.
    bool press(const char* cls, const char* op, const char* arg = "") {
        const auto& registry = engine::classes();
        const engine::reflect::ClassInfo* info = registry.find(cls);
        const engine::reflect::OpInfo* fn = info ? info->find_op(op) : nullptr;
        if (!fn) {
            warn(std::string("demo: this build has no ") + cls + "." + op + " to press");
            return false;
        }
        for (engine::Behaviour* b : registry.instances(world(), *info)) {
            if (b->game_object().active_in_hierarchy()) {
                std::string error;
                return fn->call(*b, arg, &error);
            }
        }
        warn(std::string("demo: no ") + cls + " is on screen to press " + op);
        return false;
    }
    void warn(const std::string& text) {
        if (text != last_warning_) {
            engine::log_info(text);
            last_warning_ = text;
        }
    }
    // Acts once when the scene has been on screen for `at` seconds.
    bool beat(int step, double at) {
        if (step_ == step && here() >= at) {
            ++step_;
            return true;
        }
        return false;
    }

    void demo_frame() {
        if (!ads_closing_) {
            // Nobody is there to close a full-screen ad: each closes itself
            // a frame after it opens, so the attract mode never stalls.
            if (ads_sdk::AdNetwork* network = ads_sdk::AdNetwork::current()) {
                network->settings().auto_close = true;
            }
            ads_closing_ = true;
        }
        const bool night = rounds_ % 2 == 0;
        if (scene_index_ == game::scenes::startup_build_index) {
            // The terms of service on a first start: accepted after a beat.
            if (here() >= k_beat) {
                if (consent::ConsentPackage* package = consent::ConsentPackage::current()) {
                    package->accept_terms();
                }
            }
            return;
        }
        if (scene_ == game::scenes::Mainmenu) {
            if (beat(0, k_beat)) {
                press("MainMenu", "Play");
            }
            if (beat(1, k_beat + k_panel_wait)) {
                press("VehicleSelection", "NextBtnFun");
            }
            if (beat(2, k_beat + 2.0 * k_panel_wait)) {
                press("ModSclection", night ? "NightMod" : "SnowMod");
            }
            return;
        }
        if (scene_ == game::scenes::NightMod || scene_ == game::scenes::SnowMod) {
            if (beat(0, k_beat)) {
                const bool n = scene_ == game::scenes::NightMod;
                const std::string level = std::to_string(1 + (rounds_ / 2) % 3);
                press(n ? "Levelselection" : "LevelselectionSnow", "LoadLevel", level.c_str());
            }
            return;
        }
        if (scene_ == game::scenes::GameOver || scene_ == game::scenes::GameOverSnow) {
            if (beat(0, k_beat * 2.0)) {
                ++rounds_;
                press(scene_ == game::scenes::GameOver ? "FinalGameOver" : "FinalGameOversnow",
                      "mainMenu");
            }
            return;
        }
        if (drive()) {
            return;
        }
        if (scene_ == game::scenes::Game_Play && beat(0, k_beat)) {
            // A crash ends the run: back to the menu for the next round.
            session_->engine().scenes().load_scene(std::string(game::scenes::Mainmenu));
        }
    }

    Session* session_ = nullptr;
    std::vector<engine::Attachment> attached_;
    std::string scene_;
    int scene_index_ = -1;
    double entered_at_ = 0.0;
    int step_ = 0;
    int rounds_ = 0;
    game::Autopilot* pilot_ = nullptr;
    game::KeyPilot* key_pilot_ = nullptr;
    bool moving_ = false;
    bool engage_failed_ = false;  // this scene had no vehicle to take
    engine::LifeTokenPtr pilot_life_;
    std::string last_warning_;
    bool ads_closing_ = false;
    glm::vec3 last_position_{0.0f};  // where the pilot's vehicle was last frame
    double limit_ = -1.0;            // the level's time limit once read; 0 = none
    double started_at_ = 0.0;
};

}  // namespace

std::unique_ptr<SessionPlugin> make_drive_mode_plugin() {
    return std::make_unique<DriveModePlugin>();
}

}  // namespace app
