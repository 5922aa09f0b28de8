#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"
#include "game/core/progress_keys.h"

namespace game {

// The settings panel, opened from the main menu and from the pause menu:
// the master, effects and engine volumes, the ghost of the best run on or off, the chase
// camera's preset a level starts with, the on-screen controls (automatic,
// on, off), the frame cap with the last frame's time, the driving keys (rebound by pressing the new
// key, a key bound to two actions marked on both, reset to the defaults), and Privacy, which opens
// the consent dialog again; the ad manager passes the new answer on to the ad network and its
// mediation partners as the dialog closes. Every change is saved in the store at once and acts at
// once; the window applies the saved volume at the next start, and the gameplay scene reads the
// ghost switch when a level starts.
//
// Its VIDEO page holds the picture (see picture_settings.h): shadows on or
// off, the render scale with the size the scene is drawn at, full or fast
// lighting, and the last frame's time; the window hands a change to its
// renderer in the next frame. Its PAD page, reached from the keys page,
// rebinds the controller's buttons (see PadBindings) as the keys page does
// the keys: pressing the new button, a button bound twice marked on both,
// B or Escape keeping the old one, reset to the defaults.
class SettingsScreen final : public engine::Behaviour {
  public:
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    static constexpr int k_volume_step = 10;  // percent per press

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> volumeTxt;  // "80 %"
    engine::Ref<engine::GameObject> effectsTxt;
    engine::Ref<engine::GameObject> engineTxt;
    engine::Ref<engine::GameObject> ghostTxt;   // "ON" / "OFF"
    engine::Ref<engine::GameObject> cameraTxt;  // "1", "2", "3"
    engine::Ref<engine::GameObject> touchTxt;   // "AUTO", "ON", "OFF"
    engine::Ref<engine::GameObject> framesTxt;  // "60 (16.7 ms)"
    engine::AudioClipPtr click;
    // The keys page: one text per rebindable action (see KeyBindings), in
    // their order, and a line for what is asked or wrong.
    engine::Ref<engine::GameObject> keysPanel;
    std::vector<engine::Ref<engine::GameObject>> keyTxts;
    engine::Ref<engine::GameObject> keysNote;
    int listening = -1;  // the action waiting for its new key, -1 for none
    // The video page.
    engine::Ref<engine::GameObject> videoPanel;
    engine::Ref<engine::GameObject> shadowsTxt;    // "ON" / "OFF"
    engine::Ref<engine::GameObject> scaleTxt;      // "75 % (960 x 540)"
    engine::Ref<engine::GameObject> lightingTxt;   // "FULL" / "FAST"
    engine::Ref<engine::GameObject> frameTimeTxt;  // "16.7 ms"
    // The controller's page: one text per rebindable button (see
    // PadBindings), in their order, and a line for what is asked or wrong.
    engine::Ref<engine::GameObject> padPanel;
    std::vector<engine::Ref<engine::GameObject>> padTxts;
    engine::Ref<engine::GameObject> padNote;
    int padListening = -1;  // the action waiting for its new button, -1 for none
    // The frame time shown is refreshed this often while the panel is open.
    static constexpr float k_frame_time_refresh = 0.5f;  // seconds

    void Open();
    void Close();
    void VolumeDown();
    void VolumeUp();
    void EffectsDown();
    void EffectsUp();
    void EngineDown();
    void EngineUp();
    void ToggleGhost();
    void NextCamera();
    void NextTouchControls();
    void NextFrameCap();
    void Privacy();
    void OpenKeys();
    void CloseKeys();
    // Waits for the next key press for action `index` ("0" to "5"); Escape
    // cancels, and a key that cannot be bound is refused with a note.
    void Rebind(std::string index);
    void ResetKeys();
    void OpenVideo();
    void CloseVideo();
    void ToggleShadows();
    void NextRenderScale();
    void ToggleLighting();
    void OpenPad();
    void ClosePad();
    // Waits for the next controller button for action `index` ("0" to "4");
    // B or Escape cancels, and a button that cannot be bound is refused with a note.
    void RebindPad(std::string index);
    void ResetPad();

    void update() override;

    // Whether the back key (Escape, the controller's B) held now is this
    // panel's: while the panel is open, and until the press that closed it
    // is let go. The screen under it asks before acting on the key itself.
    bool holds_back_key();

    // The volume in play, in percent.
    static int volume_percent();
    // The saved camera preset (1 to 3) and on-screen controls mode (0 to 2).
    static int camera_preset();
    static int touch_mode();

  private:
    void show_frames();
    void change_volume(int step);
    void change_group(float engine::AudioBackend::*gain, keys::IntKey key, int step);
    void show_values();
    void show_keys();
    void show_video();
    void show_pad();
    void listen_for_key();
    void listen_for_pad();
    // The row whose wait for a key or button ended in this frame, -1 for
    // none: the press that ended it may also reach the focused CHANGE button
    // (Enter, or the controller's A), which must not start the same wait again.
    int wait_ended_row_ = -1;
    bool closed_while_back_held_ = false;
    float since_frames_shown_ = 0.0f;
    void play_click();
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<SettingsScreen>& r);

}  // namespace game
