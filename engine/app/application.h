#pragma once

#include <string>
#include <string_view>

#include "engine/ui/canvas.h"

namespace engine {

enum class Platform { editor, desktop, android };

const char* platform_name(Platform p);
bool parse_platform(std::string_view text, Platform& out);

// Opens links for the application; the window's version hands them to the
// system browser, the headless one only records them.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    virtual void open(const std::string& url) = 0;
};

// The system clipboard; the window's version is SDL's.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual void set_text(const std::string& text) = 0;
};

// Screen and application services.
class Application {
  public:
    Platform platform = Platform::desktop;
    // The window's size in pixels; headless, the canvas's.
    int screen_width = static_cast<int>(k_canvas_width);
    int screen_height = static_cast<int>(k_canvas_height);
    // Seconds of inactivity before the screen may sleep; negative = never.
    int sleep_timeout = -2;
    static constexpr int k_never_sleep = -1;
    // The window's last frame, start to start, in seconds (0 headless,
    // where no frame is timed), for the settings to show.
    double frame_seconds = 0.0;
    // The player's frame cap: 0 leaves the window's own (its option),
    // -1 is none, anything else frames a second. The window reads it every
    // frame.
    int frame_cap = 0;
    // The player's picture: shadows, the share of the window's pixels the
    // 3D scene is drawn at (0.5, 0.75 or 1; the UI always has them all) and
    // the cheaper lighting for slow machines. The window hands them to its
    // renderer every frame, so a change shows in the next; without a window
    // nothing draws and nothing reads them.
    bool shadows = true;
    float render_scale = 1.0f;
    bool fast_lighting = false;

    // Records the link and passes it to the opener, if any. Only web and
    // store links are passed on; anything else is logged and dropped, so
    // content can never make us launch a local program.
    void open_url(const std::string& url);
    const std::string& last_url() const { return last_url_; }
    int urls_opened() const { return urls_opened_; }
    void set_link_opener(LinkOpener* opener) { opener_ = opener; }

    // Records the text and hands it to the clipboard, if any (headless runs
    // only record it).
    void copy_text(const std::string& text) {
        last_copied_ = text;
        if (clipboard_) {
            clipboard_->set_text(text);
        }
    }
    const std::string& last_copied() const { return last_copied_; }
    void set_clipboard(Clipboard* clipboard) { clipboard_ = clipboard; }

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    void clear_quit() { quit_requested_ = false; }

  private:
    std::string last_url_;
    int urls_opened_ = 0;
    LinkOpener* opener_ = nullptr;
    std::string last_copied_;
    Clipboard* clipboard_ = nullptr;
    bool quit_requested_ = false;
};

}  // namespace engine
