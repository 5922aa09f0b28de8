#pragma once

#include <cstdint>

#include <array>
#include <memory>
#include <string>

#include "engine/platform/device_state.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// What happened to the window during one pump of its events.
struct WindowEvents {
    bool quit = false;
    bool resized = false;
    // Keys that went down this pump (engine codes), for the window's own
    // shortcuts (F1, F11, F12).
    std::array<int, 16> pressed{};
    int pressed_count = 0;

    bool was_pressed(int code) const {
        for (int i = 0; i < pressed_count; ++i) {
            if (pressed[static_cast<std::size_t>(i)] == code) {
                return true;
            }
        }
        return false;
    }
};

// The game's window with its OpenGL 3.3 core context, and the pump that
// turns SDL's events into DeviceState. One exists at a time.
class SdlWindow {
  public:
    struct Options {
        int width = 1280;
        int height = 720;
        std::string title;  // the game names its window
    };

    // Opens the window, or explains in error why not. Without a display
    // (no X or Wayland, and no driver asked for by name in SDL_VIDEODRIVER)
    // it refuses rather than draw where nobody can see.
    static std::unique_ptr<SdlWindow> open(const Options& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Reads the pending events into devices and events. A key or button
    // pressed and released within one pump is held for this pump and let go
    // at the next, so a quick tap is never lost between two frames; a
    // second press of it, or the pointer moving on after a button changed,
    // waits for the next pump with what follows, so no press hides another.
    void pump(DeviceState& devices, WindowEvents& events);
    // Waits up to timeout_ms for any event (used while minimised).
    void wait(int timeout_ms);

    // Queues a pointer button event as if the player pressed or released it
    // at (x, y) in window pixels; the next pump reads it like any other.
    // from_touch marks it as SDL marks the pointer events it makes from a
    // touch screen's first finger (which a finger's own events come with).
    void push_pointer(int x, int y, bool down, int button = 1, bool from_touch = false);
    void push_key(int sdl_keycode, bool down);
    // Queues a finger touching, moving on or leaving the window at (x, y)
    // in window pixels, as a touch screen reports it.
    void push_finger(std::int64_t finger, int x, int y, bool down);

    // Shows the frame. At most k_frames_in_flight frames are ever queued in
    // the driver: the swap waits for the one before last to be drawn.
    void swap();
    static constexpr int k_frames_in_flight = 2;
    // Full screen at the desktop's resolution. Without a window manager to
    // grant the request (a bare X server, Xvfb) the window would keep its
    // size; a few pumps later it is then made a borderless window over the
    // whole display instead, which needs no window manager.
    void set_fullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    bool minimised() const;
    // The drawable size in pixels.
    int width() const;
    int height() const;
    const std::string& video_driver() const { return driver_; }

  private:
    SdlWindow() = default;
    void open_first_pad();
    void read_pad(GamepadState& pad);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    void* pad_ = nullptr;
    // One fence a frame, the oldest waited for before a new one is set.
    std::array<void*, k_frames_in_flight> frame_fences_{};
    int next_fence_ = 0;
    void check_fullscreen();

    bool fullscreen_ = false;
    bool borderless_ = false;   // full screen done by hand (no window manager)
    int fullscreen_check_ = 0;  // pumps left before checking the request was granted
    int windowed_x_ = 0;
    int windowed_y_ = 0;
    int windowed_w_ = 0;
    int windowed_h_ = 0;
    std::string driver_;
    // Codes released in the pump they were pressed in, to let go next pump.
    std::array<int, 16> deferred_release_{};
    int deferred_count_ = 0;
    std::array<bool, key::count> down_this_pump_{};
    std::array<bool, key::count> changed_this_pump_{};
};

}  // namespace engine
