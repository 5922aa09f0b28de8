#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/saved_progress.h"
#include "app/session.h"
#include "app/window/save_notice.h"
#include "app/window/scene_browser.h"
#include "app/window/window_extras.h"
#include "app/window/window_notices.h"
#include "engine/platform/device_state.h"
#include "engine/platform/nav_keys.h"
#include "engine/platform/sdl_window.h"

namespace engine {
class GlRenderer;
class ImGuiLayer;
class ImGuiGui;
class SdlAudio;
class UiPainter;
class PlatformInput;
class SdlLinkOpener;
class SdlClipboard;
class Ambience;
class SqliteStore;
}  // namespace engine

namespace touch_controls {
class TouchControls;
}

namespace app {

// The game in its window: the SDL window and GL context, the renderer, the
// UI drawn with Dear ImGui, SDL audio, the touch-controls input layer and a
// Session with everything the headless game has. step() runs one frame of
// the engine and shows it.
class WindowedGame {
  public:
    struct Config {
        int width = 1280;
        int height = 720;
        std::unique_ptr<engine::ProgressStore> store;  // default: in memory
        engine::Platform platform = engine::Platform::desktop;
        bool audio = true;
        std::string data_dir;  // where F12 writes its pictures; empty: no F12 pictures
        // Frames a second at most while the frame time is measured (play):
        // without vsync a static screen would otherwise spin every core. 0: no cap.
        int frame_cap = 60;
        // The save file behind `store`, if it is one: the window tells the
        // player what happened to it.
        engine::SqliteStore* saves = nullptr;
        // Or the save file still being opened on another thread: the window
        // takes it, store and saves, only when the session starts, once the
        // window and its GL context are made.
        SavedProgressOpening* opening = nullptr;
    };

    // Opens the window and starts the session, or explains why not.
    static std::unique_ptr<WindowedGame> start(Config config, std::string& error);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // One frame. real_dt < 0 measures the time since the last frame. While
    // the window is minimised no frame runs: it waits for events instead,
    // and the frame after counts an ordinary frame time. capture, when
    // given, receives the frame's pixels (RGBA rows from the top) before it
    // is shown. `last`: no frame follows (a run of so many frames), so the
    // frame cap has no next frame to hold back and the run ends at once.
    // Returns false once the player closed the window or the game quit.
    bool step(double real_dt = -1.0, std::vector<std::uint8_t>* capture = nullptr,
              bool last = false);

    Session& session() { return *session_; }
    engine::Engine& engine() { return session_->engine(); }
    engine::SdlWindow& window() { return *window_; }
    engine::GlRenderer& renderer() { return *renderer_; }
    engine::UiPainter& painter() { return *painter_; }
    touch_controls::TouchControls& touch() { return *touch_; }
    SceneBrowser& inspector() { return inspector_; }
    SaveNotice* save_notice() { return save_notice_.get(); }
    const engine::DeviceState& devices() const { return devices_; }
    int frames_shown() const { return frames_shown_; }
    // Where the last frame's time went, in seconds.
    struct Timing {
        double engine_frame = 0.0;  // the engine's frame, render phase included
        double ui_after = 0.0;      // overlays, inspector and the UI library's drawing
        double present = 0.0;       // handing the picture to the window (waits for the GPU)
    };
    const Timing& last_timing() const { return timing_; }
    // What the last F12 wrote, or why it could not.
    const std::string& last_screenshot() const { return last_screenshot_; }
    WindowNotices& notices() { return notices_; }
    engine::SdlAudio& audio() { return *audio_; }
    // The player's master volume, kept in the store under this key (percent).
    static constexpr const char* k_volume_key = "Audio.MasterVolume";
    static constexpr int k_default_volume = 80;
    // The settings panel's effects and engine volumes (percent), applied at start.
    static constexpr const char* k_effects_volume_key = "Audio.EffectsVolume";
    static constexpr const char* k_engine_volume_key = "Audio.EngineVolume";
    // The settings panel's frame cap (see engine::Application::frame_cap).
    static constexpr const char* k_frame_cap_key = "Video.FrameCap";
    engine::SdlLinkOpener& link_opener() { return *opener_; }

  private:
    WindowedGame() = default;
    void handle_shortcuts(const engine::WindowEvents& events);
    void report_audio();
    void write_f12_picture();
    void change_volume(int step_percent);

    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    std::unique_ptr<engine::ImGuiLayer> imgui_;
    std::unique_ptr<engine::SdlAudio> audio_;
    std::unique_ptr<engine::Ambience> ambience_;
    WindowExtras extras_;
    // Set once the audio device's opening has been told of (or there was
    // none to wait for).
    bool audio_reported_ = false;
    std::unique_ptr<engine::ImGuiGui> gui_;
    std::unique_ptr<engine::SdlLinkOpener> opener_;
    std::unique_ptr<engine::SdlClipboard> clipboard_;
    engine::DeviceState devices_;
    std::unique_ptr<engine::PlatformInput> platform_input_;
    std::unique_ptr<touch_controls::TouchControls> touch_;
    std::unique_ptr<engine::UiPainter> painter_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<SaveNotice> save_notice_;
    // Last, so it goes first: systems, sources and layers detach while the
    // session and they are still alive.
    std::vector<engine::Attachment> attached_;
    SceneBrowser inspector_;
    WindowNotices notices_;
    engine::NavKeys nav_keys_;
    std::string data_dir_;
    void wait_for_frame_cap(std::uint64_t frame_start);
    // Hands the player's picture settings (engine::Application) to the
    // renderer when they changed.
    void apply_picture();
    struct PictureApplied {
        bool shadows = true;
        float render_scale = 1.0f;
        bool fast_lighting = false;
    };
    PictureApplied picture_;
    bool picture_applied_ = false;

    std::uint64_t last_counter_ = 0;
    int frame_cap_ = 60;
    bool was_minimised_ = false;
    // What the keys last spoke to: a scene change or the start or end of a
    // drive is a new screen, and keys held across it say nothing to it.
    int scene_changes_seen_ = 0;
    bool was_driving_ = false;
    bool quit_ = false;
    bool f12_requested_ = false;
    int frames_shown_ = 0;
    Timing timing_;
    std::string last_screenshot_;
};

// The game's executable in window mode: the saved progress, the boot chain
// (or --scene), and frames until the player closes the window, or, with
// --screenshot, --frames frames and a PNG. Returns the exit code.
// `each_frame`, when given, is called before every frame with the game
// (the pad tool feeds its virtual controller there); returning false closes it.
int run_windowed(const Options& options, const std::function<bool(WindowedGame&)>& each_frame = {});

}  // namespace app
