/*
 * Runs the settings panel with its keys, video and controller pages. A press changes the live
 * value where there is one, stores the same value under its key, then redraws the labels from
 * current state. Rebinding takes two steps: Rebind or RebindPad marks the row that waits, and
 * update looks for its key or button on later frames. In both listening and padListening -1 means
 * no wait, and starting one kind ends the other.
 */
#include "game/menus/settings_screen.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/app/application.h"
#include "engine/app/services.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "game/ads/ads_plugin_script.h"
#include "game/core/progress_keys.h"
#include "game/menus/picture_settings.h"
#include "game/progress/run_keys.h"
#include "services/touch_controls/key_bindings.h"
#include "services/touch_controls/pad_bindings.h"
#include "services/touch_controls/touch_controls.h"

namespace game {

namespace {

// A label missing from the scene, or an object without a Text component, is passed over, so a page
// may show only some of the values.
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
    // Rounded, not cut: a product of 28.99 reads as 29, where a plain cast gives 28 and the next
    // step would start one too low. Without an audio backend the answer is 0.
    return audio ? static_cast<int>(std::lround(audio->master_volume() * 100.0f)) : 0;
}

void SettingsScreen::play_click() {
    if (auto* source = game_object().get_component<engine::AudioSource>()) {
        source->play_one_shot(click);
    }
}

// Rereads every value instead of taking the changed one, so a handler only has to store its change
// before calling this. The two group labels keep their old text when there is no audio backend.
void SettingsScreen::show_values() {
    set_text(volumeTxt, std::to_string(volume_percent()) + " %");
    if (const engine::AudioBackend* audio = engine::services().audio) {
        set_text(effectsTxt, std::to_string(std::lround(audio->effects_gain * 100.0f)) + " %");
        set_text(engineTxt, std::to_string(std::lround(audio->engine_gain * 100.0f)) + " %");
    }
    set_text(ghostTxt, keys::get(run_keys::GhostOff) == 1 ? "OFF" : "ON");
    set_text(cameraTxt, std::to_string(camera_preset()));
    static constexpr const char* k_touch[] = {"AUTO", "ON", "OFF"};
    // Indexing needs no check here because touch_mode returns only 0, 1 or 2, the order of the
    // names above.
    set_text(touchTxt, k_touch[touch_mode()]);
    show_frames();
}

namespace {

// The window's last frame, "16.7 ms"; empty without a window, which times none.
std::string frame_time_text() {
    const double ms = engine::app().frame_seconds * 1000.0;
    if (ms <= 0.0) {
        return "";
    }
    // Rounding to whole tenths before splitting lets the carry reach the whole part: 16.66 ms
    // gives 167 and "16.7 ms", and 9.96 ms gives 100 and "10.0 ms".
    const long tenths = std::lround(ms * 10.0);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " ms";
}

}  // namespace

// Serves both the main page and the video page, and update calls it again while the panel is open.
// A cap of 60 with a 16.7 ms frame reads "60 (16.7 ms)"; with no frame time the brackets are left
// out and the separate label shows a dash.
void SettingsScreen::show_frames() {
    const int cap = engine::app().frame_cap;
    std::string text = cap < 0 ? "NONE" : cap == 0 ? "AUTO" : std::to_string(cap);
    const std::string ms = frame_time_text();
    if (!ms.empty()) {
        text += " (" + ms + ")";
    }
    set_text(framesTxt, text);
    set_text(frameTimeTxt, ms.empty() ? std::string("-") : ms);
}

void SettingsScreen::NextFrameCap() {
    play_click();
    // AUTO (the window's own), 30, 60, 120, none, and round again.
    static constexpr int k_caps[] = {0, 30, 60, 120, -1};
    const int now = engine::app().frame_cap;
    // A cap that is not in the list, say 45, leaves this at 0, so the press counts from AUTO and
    // gives 30.
    std::size_t at = 0;
    for (std::size_t i = 0; i < std::size(k_caps); ++i) {
        if (k_caps[i] == now) {
            at = i;
        }
    }
    const int next = k_caps[(at + 1) % std::size(k_caps)];
    // The live value and the stored one change together; show_values then reads the live one.
    engine::app().frame_cap = next;
    keys::set(run_keys::FrameCap, next);
    show_values();
}

int SettingsScreen::camera_preset() {
    const int preset = keys::get(run_keys::DefaultCamera);
    // A missing key reads as 0 and becomes preset 1, as does anything else outside 1 to 3.
    // NextCamera relies on this range.
    return preset >= 1 && preset <= 3 ? preset : 1;
}

int SettingsScreen::touch_mode() {
    const int mode = engine::store().get_int(touch_controls::TouchControls::k_shown_key);
    // Anything outside 0 to 2 counts as AUTO, which also keeps the name lookup in show_values
    // within its array.
    return mode >= 0 && mode <= 2 ? mode : 0;
}

void SettingsScreen::NextCamera() {
    play_click();
    // Presets count from 1, so the remainder is taken before adding: 1 gives 2, 2 gives 3, and 3
    // gives 0 + 1 = 1.
    keys::set(run_keys::DefaultCamera, camera_preset() % 3 + 1);
    show_values();
}

void SettingsScreen::NextTouchControls() {
    play_click();
    // The touch layer's own key: it reads it every frame.
    engine::store().set_int(touch_controls::TouchControls::k_shown_key, (touch_mode() + 1) % 3);
    show_values();
}

void SettingsScreen::Open() {
    play_click();
    // The labels are filled before the panel appears, so it never opens with old text.
    show_values();
    if (engine::GameObject* p = panel.get()) {
        p->set_active(true);
    }
}

void SettingsScreen::Close() {
    play_click();
    // The pages close with the panel, so it opens again on its first page.
    listening = -1;
    padListening = -1;
    for (const auto* page : {&keysPanel, &videoPanel, &padPanel}) {
        if (engine::GameObject* o = page->get()) {
            o->set_active(false);
        }
    }
    // Remembers a back key still down at closing. Without it that same press would reach the main
    // menu once the panel is hidden and bring up the exit dialog.
    closed_while_back_held_ = engine::input().get_key(engine::key::escape);
    if (engine::GameObject* p = panel.get()) {
        p->set_active(false);
    }
}

// Asking changes the answer's memory, so this must be called every frame. An open panel owns the
// back key outright. After closing, the key stays held back until the first call that finds it up;
// from then on the flag is false and a new press belongs to the menu.
bool SettingsScreen::holds_back_key() {
    const engine::GameObject* p = panel.get();
    if (p && p->active_self()) {
        return true;
    }
    closed_while_back_held_ =
        closed_while_back_held_ && engine::input().get_key(engine::key::escape);
    return closed_while_back_held_;
}

void SettingsScreen::change_volume(int step) {
    engine::AudioBackend* audio = engine::services().audio;
    if (!audio) {
        return;
    }
    // Clamping makes the last step shorter where needed: with a step of 10, 95 goes to 100 and 5
    // goes to 0.
    const int next = std::clamp(volume_percent() + step, 0, 100);
    audio->set_master_volume(static_cast<float>(next) / 100.0f);
    keys::set(run_keys::MasterVolume, next);
    // Comes after the change, so the click is played with the new volume already set.
    play_click();
    show_values();
}

// Shared by the effects and engine buttons. The member pointer picks which gain of the backend is
// changed, and `key` must be the one that belongs to it, or the level would be saved under the
// other group. With no backend nothing is stored and no click is played.
void SettingsScreen::change_group(float engine::AudioBackend::*gain, keys::IntKey key, int step) {
    engine::AudioBackend* audio = engine::services().audio;
    if (!audio) {
        return;
    }
    const int now = static_cast<int>(std::lround(audio->*gain * 100.0f));
    const int next = std::clamp(now + step, 0, 100);
    audio->*gain = static_cast<float>(next) / 100.0f;
    keys::set(key, next);
    play_click();
    show_values();
}

void SettingsScreen::EffectsDown() {
    change_group(&engine::AudioBackend::effects_gain, run_keys::EffectsVolume, -k_volume_step);
}

void SettingsScreen::EffectsUp() {
    change_group(&engine::AudioBackend::effects_gain, run_keys::EffectsVolume, k_volume_step);
}

void SettingsScreen::EngineDown() {
    change_group(&engine::AudioBackend::engine_gain, run_keys::EngineVolume, -k_volume_step);
}

void SettingsScreen::EngineUp() {
    change_group(&engine::AudioBackend::engine_gain, run_keys::EngineVolume, k_volume_step);
}

void SettingsScreen::VolumeDown() {
    change_volume(-k_volume_step);
}

void SettingsScreen::VolumeUp() {
    change_volume(k_volume_step);
}

void SettingsScreen::ToggleGhost() {
    play_click();
    // The key stores "off": 1 disables the ghost, and any other value, a missing key included,
    // counts as on and is turned into 1 by this press.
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

// Builds each row from the binding in force, then marks conflicts by comparing it with every other
// action. Rows stop at the shorter of the bindings and the labels, but the comparison covers all
// bindings, so a clash with an action that has no label still shows.
void SettingsScreen::show_keys() {
    using touch_controls::KeyBindings;
    const auto& bindings = KeyBindings::k_bindings;
    const engine::ProgressStore* store = engine::services().store;
    std::string clash;
    for (std::size_t i = 0; i < bindings.size() && i < keyTxts.size(); ++i) {
        const int code = KeyBindings::key(store, static_cast<KeyBindings::Action>(i));
        std::string shown = KeyBindings::key_name(code);
        for (std::size_t j = 0; j < bindings.size(); ++j) {
            if (j != i && KeyBindings::key(store, static_cast<KeyBindings::Action>(j)) == code) {
                shown += " (also " + std::string(bindings[j].name) + ")";
                // Only the first clash goes into the note; the rows themselves name the rest.
                if (clash.empty()) {
                    clash = std::string(KeyBindings::key_name(code)) + " is bound twice";
                }
            }
        }
        // Replaces the row's text after the clash search, so the waiting row shows its prompt and
        // not its old key.
        if (listening == static_cast<int>(i)) {
            shown = "press a key";
        }
        set_text(keyTxts[i], shown);
    }
    // The prompt takes the note's place during a wait; the clash message returns with the redraw
    // that follows the wait.
    if (listening >= 0) {
        set_text(keysNote, std::string("Press the new key for ") +
                               bindings[static_cast<std::size_t>(listening)].name +
                               " (Escape keeps the old one)");
    } else {
        set_text(keysNote, clash);
    }
}

void SettingsScreen::OpenKeys() {
    play_click();
    // A page always opens idle, even if a wait was left from before.
    listening = -1;
    show_keys();
    if (engine::GameObject* k = keysPanel.get()) {
        k->set_active(true);
    }
}

void SettingsScreen::CloseKeys() {
    play_click();
    listening = -1;
    if (engine::GameObject* k = keysPanel.get()) {
        k->set_active(false);
    }
}

void SettingsScreen::Rebind(std::string index) {
    const auto& bindings = touch_controls::KeyBindings::k_bindings;
    int i = -1;
    for (std::size_t n = 0; n < bindings.size(); ++n) {
        // The row arrives as text and must match the plain decimal form: "2" is found, while "02"
        // or an empty string is logged and changes nothing.
        if (index == std::to_string(n)) {
            i = static_cast<int>(n);
        }
    }
    if (i < 0) {
        engine::log_error("SettingsScreen: there is no key binding \"" + index + "\"");
        return;
    }
    if (i == wait_ended_row_) {
        return;  // Enter gave this row its key, and pressed its CHANGE as well
    }
    play_click();
    // The two waits exclude each other, so a single press cannot be claimed by both devices.
    padListening = -1;
    listening = i;
    show_keys();
}

void SettingsScreen::ResetKeys() {
    play_click();
    listening = -1;
    // Goes through all bindings, not just those with a label on the page.
    for (const auto& b : touch_controls::KeyBindings::k_bindings) {
        engine::store().set_int(b.store_key, 0);  // 0 reads as the default
    }
    show_keys();
}

void SettingsScreen::update() {
    // The press that ended a wait has reached whatever it was going to by now.
    wait_ended_row_ = -1;
    const engine::GameObject* p = panel.get();
    if (p && p->active_self()) {
        // Unscaled: the pause menu stops game time, not the frames.
        since_frames_shown_ += static_cast<float>(engine::time().unscaled_delta);
        if (since_frames_shown_ >= k_frame_time_refresh) {
            // Starts from zero instead of keeping the remainder, so one very long frame causes one
            // refresh and not a run of them.
            since_frames_shown_ = 0.0f;
            show_frames();
        }
    }
    if (listening >= 0) {
        listen_for_key();
    } else if (padListening >= 0) {
        listen_for_pad();
    }
}

void SettingsScreen::listen_for_key() {
    const engine::Input& in = engine::input();
    // Escape is tested ahead of the scan, so it cancels and leaves the stored key untouched.
    if (in.get_key_down(engine::key::escape)) {
        listening = -1;
        show_keys();
        return;
    }
    // Only keyboard keys count. The press that chose the row (a click, or
    // Enter on the focused button) is over by the next frame, where this
    // first looks, so it is never taken for the new key.
    for (int code = 1; code < engine::key::mouse0; ++code) {
        if (!in.get_key_down(code) || !touch_controls::KeyBindings::bindable(code)) {
            continue;
        }
        const auto& b =
            touch_controls::KeyBindings::k_bindings[static_cast<std::size_t>(listening)];
        // A key already used by another action is accepted; show_keys then reports the clash.
        engine::store().set_int(b.store_key, code);
        // Kept until the next update, so the same press arriving at this row's CHANGE button does
        // not start a new wait.
        wait_ended_row_ = listening;
        listening = -1;
        play_click();
        show_keys();
        return;
    }
}

void SettingsScreen::listen_for_pad() {
    using touch_controls::PadBindings;
    const engine::Input& in = engine::input();
    // B is the controller's way back (the window turns it into Escape too).
    if (in.get_key_down(engine::key::escape) || in.get_key_down(engine::key::pad_east)) {
        padListening = -1;
        show_pad();
        return;
    }
    // Both ends belong to the range, hence the <= here.
    for (int code = engine::key::pad_first; code <= engine::key::pad_last; ++code) {
        if (!in.get_key_down(code)) {
            continue;
        }
        if (!PadBindings::bindable(code)) {
            set_text(padNote, std::string(PadBindings::button_name(code)) +
                                  " cannot be bound: it goes back or pauses");
            // The wait stays open, so the player can press another button straight away. The note
            // is set directly because show_pad would write the prompt over it.
            return;
        }
        PadBindings::bind(engine::store(), static_cast<PadBindings::Action>(padListening), code);
        wait_ended_row_ = padListening;
        padListening = -1;
        play_click();
        show_pad();
        return;
    }
}

void SettingsScreen::show_video() {
    const engine::Application& a = engine::app();
    set_text(shadowsTxt, a.shadows ? "ON" : "OFF");
    const int percent = picture_settings::scale_percent(a);
    const float share = static_cast<float>(percent) / 100.0f;
    // This size is for the label only. Halves round up: a 1366x768 window at 75 % gives 1024.5 by
    // 576 and shows as "1025x576".
    const int w = static_cast<int>(std::lround(static_cast<float>(a.screen_width) * share));
    const int h = static_cast<int>(std::lround(static_cast<float>(a.screen_height) * share));
    set_text(scaleTxt,
             std::to_string(percent) + " % (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    set_text(lightingTxt, a.fast_lighting ? "FAST" : "FULL");
    show_frames();
}

void SettingsScreen::OpenVideo() {
    play_click();
    show_video();
    if (engine::GameObject* v = videoPanel.get()) {
        v->set_active(true);
    }
}

void SettingsScreen::CloseVideo() {
    // This page has no wait to end, so hiding it is enough.
    play_click();
    if (engine::GameObject* v = videoPanel.get()) {
        v->set_active(false);
    }
}

void SettingsScreen::ToggleShadows() {
    play_click();
    engine::Application& a = engine::app();
    a.shadows = !a.shadows;
    // Stored inverted, as picture_settings::load reads it: 1 means no shadows.
    keys::set(run_keys::ShadowsOff, a.shadows ? 0 : 1);
    show_video();
}

void SettingsScreen::NextRenderScale() {
    play_click();
    engine::Application& a = engine::app();
    const int next = picture_settings::next_scale_percent(a);
    // The store keeps percent and the application a fraction, so 75 is applied as 0.75 and saved
    // as 75.
    a.render_scale = static_cast<float>(next) / 100.0f;
    keys::set(run_keys::RenderScale, next);
    show_video();
}

void SettingsScreen::ToggleLighting() {
    play_click();
    engine::Application& a = engine::app();
    a.fast_lighting = !a.fast_lighting;
    // Stored directly, unlike the shadows: 1 means fast, and a missing key means full lighting.
    keys::set(run_keys::FastLighting, a.fast_lighting ? 1 : 0);
    show_video();
}

// The controller's counterpart of show_keys, with the clash search left to PadBindings. One other
// action is named per row, and the first clash found fills the note unless a row is waiting.
void SettingsScreen::show_pad() {
    using touch_controls::PadBindings;
    const engine::ProgressStore* store = engine::services().store;
    std::string clash;
    for (std::size_t i = 0; i < PadBindings::k_count && i < padTxts.size(); ++i) {
        const auto action = static_cast<PadBindings::Action>(i);
        // Without a store the told value is 0.
        const int told = store ? store->get_int(PadBindings::k_bindings[i].store_key) : 0;
        int quiet = told;  // the controls tell of a bad stored value, not the page
        const int code = PadBindings::button(store, action, &quiet);
        std::string shown = PadBindings::button_name(code);
        const PadBindings::Action other = PadBindings::clash(store, action);
        // The value `count` stands for no clash, so it must be ruled out before it is used as an
        // index.
        if (other != PadBindings::Action::count) {
            shown += std::string(" (also ") +
                     PadBindings::k_bindings[static_cast<std::size_t>(other)].name + ")";
            if (clash.empty()) {
                clash = std::string(PadBindings::button_name(code)) + " is bound twice";
            }
        }
        if (padListening == static_cast<int>(i)) {
            shown = "press a button";
        }
        set_text(padTxts[i], shown);
    }
    if (padListening >= 0) {
        set_text(padNote, std::string("Press the new button for ") +
                              PadBindings::k_bindings[static_cast<std::size_t>(padListening)].name +
                              " (B keeps the old one)");
    } else {
        set_text(padNote, clash);
    }
}

void SettingsScreen::OpenPad() {
    play_click();
    // Cleared before drawing, otherwise show_pad would show a prompt for a wait that is over.
    padListening = -1;
    show_pad();
    if (engine::GameObject* p = padPanel.get()) {
        p->set_active(true);
    }
}

void SettingsScreen::ClosePad() {
    play_click();
    padListening = -1;
    if (engine::GameObject* p = padPanel.get()) {
        p->set_active(false);
    }
}

void SettingsScreen::RebindPad(std::string index) {
    using touch_controls::PadBindings;
    int i = -1;
    for (std::size_t n = 0; n < PadBindings::k_count; ++n) {
        if (index == std::to_string(n)) {
            i = static_cast<int>(n);
        }
    }
    if (i < 0) {
        engine::log_error("SettingsScreen: there is no controller binding \"" + index + "\"");
        return;
    }
    // Tested before anything changes, so the repeated press makes no click and leaves both waits
    // as they are.
    if (i == wait_ended_row_) {
        return;  // the press that gave this row its button, reaching its CHANGE too
    }
    play_click();
    listening = -1;
    padListening = i;
    show_pad();
}

void SettingsScreen::ResetPad() {
    play_click();
    // Any wait ends first, so the redraw shows the reset buttons and no prompt.
    padListening = -1;
    touch_controls::PadBindings::reset(engine::store());
    show_pad();
}

// Reached by scripts and the inspector.
void describe([[maybe_unused]] engine::reflect::ClassBuilder<SettingsScreen>& r) {
    // The strings are the names used from outside; renaming a member here must leave its string
    // alone, or callers by name no longer find it.
    r.field("panel", &SettingsScreen::panel);
    r.field("volumeTxt", &SettingsScreen::volumeTxt);
    r.field("ghostTxt", &SettingsScreen::ghostTxt);
    r.field("effectsTxt", &SettingsScreen::effectsTxt);
    r.field("engineTxt", &SettingsScreen::engineTxt);
    r.field("cameraTxt", &SettingsScreen::cameraTxt);
    r.field("touchTxt", &SettingsScreen::touchTxt);
    r.field("framesTxt", &SettingsScreen::framesTxt);
    r.field("keysPanel", &SettingsScreen::keysPanel);
    r.field("keyTxts", &SettingsScreen::keyTxts);
    r.field("keysNote", &SettingsScreen::keysNote);
    r.field("listening", &SettingsScreen::listening);
    r.op("Open", &SettingsScreen::Open);
    r.op("Close", &SettingsScreen::Close);
    r.op("VolumeDown", &SettingsScreen::VolumeDown);
    r.op("VolumeUp", &SettingsScreen::VolumeUp);
    r.op("ToggleGhost", &SettingsScreen::ToggleGhost);
    r.op("EffectsDown", &SettingsScreen::EffectsDown);
    r.op("EffectsUp", &SettingsScreen::EffectsUp);
    r.op("EngineDown", &SettingsScreen::EngineDown);
    r.op("EngineUp", &SettingsScreen::EngineUp);
    r.op("NextCamera", &SettingsScreen::NextCamera);
    r.op("NextTouchControls", &SettingsScreen::NextTouchControls);
    r.op("NextFrameCap", &SettingsScreen::NextFrameCap);
    r.op("Privacy", &SettingsScreen::Privacy);
    r.op("OpenKeys", &SettingsScreen::OpenKeys);
    r.op("CloseKeys", &SettingsScreen::CloseKeys);
    // Takes its row number as text, as does RebindPad.
    r.op("Rebind", &SettingsScreen::Rebind);
    r.op("ResetKeys", &SettingsScreen::ResetKeys);
    r.field("videoPanel", &SettingsScreen::videoPanel);
    r.field("shadowsTxt", &SettingsScreen::shadowsTxt);
    r.field("scaleTxt", &SettingsScreen::scaleTxt);
    r.field("lightingTxt", &SettingsScreen::lightingTxt);
    r.field("frameTimeTxt", &SettingsScreen::frameTimeTxt);
    r.field("padPanel", &SettingsScreen::padPanel);
    r.field("padTxts", &SettingsScreen::padTxts);
    r.field("padNote", &SettingsScreen::padNote);
    r.field("padListening", &SettingsScreen::padListening);
    r.op("OpenVideo", &SettingsScreen::OpenVideo);
    r.op("CloseVideo", &SettingsScreen::CloseVideo);
    r.op("ToggleShadows", &SettingsScreen::ToggleShadows);
    r.op("NextRenderScale", &SettingsScreen::NextRenderScale);
    r.op("ToggleLighting", &SettingsScreen::ToggleLighting);
    r.op("OpenPad", &SettingsScreen::OpenPad);
    r.op("ClosePad", &SettingsScreen::ClosePad);
    r.op("RebindPad", &SettingsScreen::RebindPad);
    r.op("ResetPad", &SettingsScreen::ResetPad);
}

}  // namespace game
