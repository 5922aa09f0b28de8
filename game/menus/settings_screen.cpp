#include "game/menus/settings_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/services.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "engine/ui/text.h"
#include "game/ads/ads_plugin_script.h"
#include "game/core/progress_keys.h"
#include "game/progress/run_keys.h"

namespace game {

namespace {

void set_text(const engine::Ref<engine::GameObject>& object, std::string text) {
    if (engine::GameObject* o = object.get()) {
        if (auto* t = o->get_component<engine::Text>()) {
            t->text = std::move(text);
        }
    }
}

}  // namespace

int SettingsScreen::volume_percent() {
    engine::AudioBackend* audio = engine::services().audio;
    return audio ? static_cast<int>(std::lround(audio->master_volume() * 100.0f)) : 0;
}

void SettingsScreen::play_click() {
    if (auto* source = game_object().get_component<engine::AudioSource>()) {
        source->play_one_shot(click);
    }
}

void SettingsScreen::show_values() {
    set_text(volumeTxt, std::to_string(volume_percent()) + " %");
    set_text(ghostTxt, keys::get(run_keys::GhostOff) == 1 ? "OFF" : "ON");
}

void SettingsScreen::Open() {
    play_click();
    show_values();
    if (engine::GameObject* p = panel.get()) {
        p->set_active(true);
    }
}

void SettingsScreen::Close() {
    play_click();
    if (engine::GameObject* p = panel.get()) {
        p->set_active(false);
    }
}

void SettingsScreen::change_volume(int step) {
    engine::AudioBackend* audio = engine::services().audio;
    if (!audio) {
        return;
    }
    const int next = std::clamp(volume_percent() + step, 0, 100);
    audio->set_master_volume(static_cast<float>(next) / 100.0f);
    keys::set(run_keys::MasterVolume, next);
    play_click();
    show_values();
}

void SettingsScreen::VolumeDown() {
    change_volume(-k_volume_step);
}

void SettingsScreen::VolumeUp() {
    change_volume(k_volume_step);
}

void SettingsScreen::ToggleGhost() {
    play_click();
    keys::set(run_keys::GhostOff, keys::get(run_keys::GhostOff) == 1 ? 0 : 1);
    show_values();
}

void SettingsScreen::Privacy() {
    play_click();
    if (AdsPluginScript* ads = AdsPluginScript::Instance()) {
        ads->ShowPrivacyDialog();
    } else {
        engine::log_info("SettingsScreen: no AdsPluginScript to ask for consent");
    }
}

// Reached by scripts and the inspector.
GM_REGISTER_CLASS(SettingsScreen) {
    r.field("panel", &SettingsScreen::panel);
    r.field("volumeTxt", &SettingsScreen::volumeTxt);
    r.field("ghostTxt", &SettingsScreen::ghostTxt);
    r.op("Open", &SettingsScreen::Open);
    r.op("Close", &SettingsScreen::Close);
    r.op("VolumeDown", &SettingsScreen::VolumeDown);
    r.op("VolumeUp", &SettingsScreen::VolumeUp);
    r.op("ToggleGhost", &SettingsScreen::ToggleGhost);
    r.op("Privacy", &SettingsScreen::Privacy);
}

}  // namespace game
