#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "app/window/scene_browser.h"
#include "engine/platform/device_state.h"
#include "engine/platform/sdl_window.h"

struct SDL_Thread;

namespace engine {
class AudioBackend;
class GlRenderer;
class ImGuiLayer;
class ImGuiGui;
class SdlAudio;
class UiPainter;
class PlatformInput;
class SdlLinkOpener;
class SdlClipboard;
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
    // is shown. Returns false once the player closed the window or the
    // game quit.
    bool step(double real_dt = -1.0, std::vector<std::uint8_t>* capture = nullptr);

    Session& session() { return *session_; }
    engine::Engine& engine() { return session_->engine(); }
    engine::SdlWindow& window() { return *window_; }
    engine::GlRenderer& renderer() { return *renderer_; }
    engine::UiPainter& painter() { return *painter_; }
    touch_controls::TouchControls& touch() { return *touch_; }
    SceneBrowser& inspector() { return inspector_; }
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

  private:
    WindowedGame() = default;
    void handle_shortcuts(const engine::WindowEvents& events);
    void report_audio();
    void write_f12_picture();

    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::GlRenderer> renderer_;
    std::unique_ptr<engine::ImGuiLayer> imgui_;
    std::unique_ptr<engine::SdlAudio> audio_;
    // The audio device opens on its own thread (finding devices can take a
    // tenth of a second), so the first frame does not wait for it. Until it
    // is open the session's one-shots go nowhere; audio_ is touched by this
    // thread only once audio_state_ says the opener is done.
    enum AudioState : int { audio_opening, audio_open, audio_silent };
    std::unique_ptr<engine::AudioBackend> audio_gate_;
    // An SDL thread, not a std::thread: SDL frees what it keeps per thread
    // (its error text) only for threads it made itself.
    SDL_Thread* audio_opener_ = nullptr;
    std::atomic<int> audio_state_{audio_silent};
    std::string audio_error_;
    bool audio_reported_ = false;
    std::unique_ptr<engine::ImGuiGui> gui_;
    std::unique_ptr<engine::SdlLinkOpener> opener_;
    std::unique_ptr<engine::SdlClipboard> clipboard_;
    engine::DeviceState devices_;
    std::unique_ptr<engine::PlatformInput> platform_input_;
    std::unique_ptr<touch_controls::TouchControls> touch_;
    std::unique_ptr<engine::UiPainter> painter_;
    std::unique_ptr<Session> session_;
    SceneBrowser inspector_;
    std::string data_dir_;
    std::uint64_t last_counter_ = 0;
    bool was_minimised_ = false;
    bool quit_ = false;
    bool f12_requested_ = false;
    int frames_shown_ = 0;
    Timing timing_;
    std::string last_screenshot_;
};

// The game's executable in window mode: the saved progress, the boot chain
// (or --scene), and frames until the player closes the window, or, with
// --screenshot, --frames frames and a PNG. Returns the exit code.
int run_windowed(const Options& options);

}  // namespace app
