#include "engine/platform/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <epoxy/gl.h>

#include "engine/log/log.h"
#include "engine/platform/key_map.h"

namespace engine {

namespace {
// Drivers that draw where nobody can see. Fine when asked for by name (the
// tests), a mistake otherwise.
bool is_invisible_driver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// A frame that takes longer than this to draw is not waited for: the game
// goes on rather than hang on a driver that lost a fence.
constexpr GLuint64 k_fence_wait_ns = 1'000'000'000;

float axis_value(Sint16 raw) {
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Options& options, std::string& error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return nullptr;
    }
    const char* chosen = SDL_GetCurrentVideoDriver();
    const std::string driver = chosen ? chosen : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (is_invisible_driver(driver) && !(asked && driver == asked)) {
        SDL_Quit();
        error = "no display to open a window on (no X11 or Wayland session was found)";
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // Pads are for players; an offscreen window (tests, pictures) has none,
    // and skips the device-watching threads that come with them.
    if (driver != "offscreen" && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log_info(std::string("window: no game controllers (") + SDL_GetError() + ")");
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->driver_ = driver;
    w->window_ = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
        options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    // Vsync where the driver offers it; a software driver without it just runs free.
    SDL_GL_SetSwapInterval(1);
    SDL_StartTextInput();
    w->open_first_pad();
    log_info(std::string("window: ") + driver + ", " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", OpenGL " +
             reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return w;
}

SdlWindow::~SdlWindow() {
    if (pad_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
    }
    for (void* fence : frame_fences_) {
        if (fence != nullptr) {
            glDeleteSync(static_cast<GLsync>(fence));
        }
    }
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    // Destroying an offscreen (EGL) window frees only part of what the
    // driver made for it; such windows serve tests and pictures, whose
    // process ends soon after, so they are left for the process's end.
    if (driver_ == "offscreen") {
        return;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_Quit();
}

void SdlWindow::open_first_pad() {
    if (pad_) {
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i)) {
            pad_ = SDL_GameControllerOpen(i);
            if (pad_) {
                log_info(std::string("game controller: ") +
                         SDL_GameControllerName(static_cast<SDL_GameController*>(pad_)));
                return;
            }
        }
    }
}

void SdlWindow::read_pad(GamepadState& pad) {
    auto* c = static_cast<SDL_GameController*>(pad_);
    if (!c || !SDL_GameControllerGetAttached(c)) {
        pad = GamepadState{};
        return;
    }
    pad.connected = true;
    pad.left_x = axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
    pad.left_y = -axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    pad.right_x = axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX));
    pad.right_y = -axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
    pad.left_trigger =
        std::max(0.0f, axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT)));
    pad.right_trigger =
        std::max(0.0f, axis_value(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)));
    pad.south = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A) != 0;
    pad.east = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_B) != 0;
    pad.west = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_X) != 0;
    pad.north = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_Y) != 0;
    pad.start = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_START) != 0;
    pad.back = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_BACK) != 0;
    pad.dpad_up = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
    pad.dpad_down = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
    pad.dpad_left = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
    pad.dpad_right = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
    pad.left_shoulder = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) != 0;
    pad.right_shoulder = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) != 0;
    pad.left_stick = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_LEFTSTICK) != 0;
    pad.right_stick = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_RIGHTSTICK) != 0;
}

void SdlWindow::pump(DeviceState& d, WindowEvents& ev) {
    ev = WindowEvents{};
    d.mouse_delta = glm::vec2(0.0f);
    d.wheel = 0.0f;
    d.text.fill('\0');
    std::size_t text_len = 0;
    // Whether a pointer button went down or up in this pump: the frame reads
    // the pointer's position once, so that position must stay the one the
    // button changed at.
    const auto pointer_button = [](int code) { return code >= key::mouse0 && code <= key::mouse2; };
    bool pointer_changed = false;
    // Codes that went down or up in this pump, a release carried over from
    // the last included: another press of one of them waits.
    changed_this_pump_.fill(false);
    for (int i = 0; i < deferred_count_; ++i) {
        const int code = deferred_release_[static_cast<std::size_t>(i)];
        d.keys[static_cast<std::size_t>(code)] = false;
        changed_this_pump_[static_cast<std::size_t>(code)] = true;
        pointer_changed = pointer_changed || pointer_button(code);
    }
    deferred_count_ = 0;
    down_this_pump_.fill(false);

    auto press = [&](int code) {
        if (code < 0 || code >= key::count) {
            return;
        }
        pointer_changed = pointer_changed || pointer_button(code);
        changed_this_pump_[static_cast<std::size_t>(code)] = true;
        d.keys[static_cast<std::size_t>(code)] = true;
        down_this_pump_[static_cast<std::size_t>(code)] = true;
        if (ev.pressed_count < static_cast<int>(ev.pressed.size())) {
            ev.pressed[static_cast<std::size_t>(ev.pressed_count++)] = code;
        }
    };
    auto release = [&](int code) {
        if (code < 0 || code >= key::count) {
            return;
        }
        pointer_changed = pointer_changed || pointer_button(code);
        changed_this_pump_[static_cast<std::size_t>(code)] = true;
        if (down_this_pump_[static_cast<std::size_t>(code)] &&
            deferred_count_ < static_cast<int>(deferred_release_.size())) {
            deferred_release_[static_cast<std::size_t>(deferred_count_++)] = code;
            return;
        }
        d.keys[static_cast<std::size_t>(code)] = false;
    };

    // An event that would undo what the frame is yet to see waits in the
    // queue for the next pump, and so does everything after it: a second
    // press of a key or button already pressed in this pump (two quick
    // clicks, or a click and one more on the menu it opens, arriving
    // between two slow frames), and the pointer moving on after a button
    // changed (the release would be read where the next click is). Each
    // press is then seen by a frame of its own, in the order it came.
    const auto moves_pointer = [&](int x, int y) {
        return pointer_changed &&
               glm::vec2(static_cast<float>(x), static_cast<float>(y)) != d.mouse_position;
    };
    const auto pressed_again = [&](int code) {
        return code >= 0 && code < key::count && changed_this_pump_[static_cast<std::size_t>(code)];
    };
    const auto waits = [&](const SDL_Event& next) {
        switch (next.type) {
            case SDL_KEYDOWN:
                return !next.key.repeat && pressed_again(engine_key_from_sdl(next.key.keysym.sym));
            case SDL_MOUSEBUTTONDOWN:
                return pressed_again(engine_key_from_sdl_button(next.button.button)) ||
                       moves_pointer(next.button.x, next.button.y);
            case SDL_MOUSEBUTTONUP:
                return moves_pointer(next.button.x, next.button.y);
            case SDL_MOUSEMOTION:
                return moves_pointer(next.motion.x, next.motion.y);
            default:
                return false;
        }
    };

    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && !waits(e) &&
           SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        switch (e.type) {
            case SDL_QUIT:
                ev.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    ev.resized = true;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Keys let go while another window had focus would stay held.
                    d.keys.fill(false);
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) {
                    press(engine_key_from_sdl(e.key.keysym.sym));
                }
                break;
            case SDL_KEYUP:
                release(engine_key_from_sdl(e.key.keysym.sym));
                break;
            case SDL_TEXTINPUT: {
                const std::size_t n = std::strlen(e.text.text);
                if (text_len + n < d.text.size()) {
                    std::memcpy(d.text.data() + text_len, e.text.text, n);
                    text_len += n;
                }
                break;
            }
            case SDL_MOUSEMOTION:
                d.mouse_position =
                    glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                d.mouse_delta +=
                    glm::vec2(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
                d.mouse_from_touch = e.motion.which == SDL_TOUCH_MOUSEID;
                break;
            case SDL_MOUSEBUTTONDOWN:
                d.mouse_position =
                    glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                d.mouse_from_touch = e.button.which == SDL_TOUCH_MOUSEID;
                press(engine_key_from_sdl_button(e.button.button));
                break;
            case SDL_MOUSEBUTTONUP:
                d.mouse_position =
                    glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                release(engine_key_from_sdl_button(e.button.button));
                break;
            case SDL_MOUSEWHEEL:
                d.wheel += static_cast<float>(e.wheel.y);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION: {
                d.touch_seen = true;
                const glm::vec2 p(e.tfinger.x * static_cast<float>(d.window_width),
                                  e.tfinger.y * static_cast<float>(d.window_height));
                int slot = -1;
                for (int i = 0; i < d.touch_count; ++i) {
                    if (d.touches[static_cast<std::size_t>(i)].id == e.tfinger.fingerId) {
                        slot = i;
                    }
                }
                if (slot < 0 && d.touch_count < DeviceState::k_max_touches) {
                    slot = d.touch_count++;
                }
                if (slot >= 0) {
                    d.touches[static_cast<std::size_t>(slot)] = TouchPoint{e.tfinger.fingerId, p};
                }
                break;
            }
            case SDL_FINGERUP:
                for (int i = 0; i < d.touch_count; ++i) {
                    if (d.touches[static_cast<std::size_t>(i)].id == e.tfinger.fingerId) {
                        d.touches[static_cast<std::size_t>(i)] =
                            d.touches[static_cast<std::size_t>(d.touch_count - 1)];
                        --d.touch_count;
                        break;
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                open_first_pad();
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (pad_ &&
                    !SDL_GameControllerGetAttached(static_cast<SDL_GameController*>(pad_))) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
                    pad_ = nullptr;
                    open_first_pad();
                }
                break;
            default:
                break;
        }
    }
    check_fullscreen();
    read_pad(d.pad);
    d.window_width = width();
    d.window_height = height();
}

void SdlWindow::wait(int timeout_ms) {
    SDL_WaitEventTimeout(nullptr, timeout_ms);
}

void SdlWindow::push_pointer(int x, int y, bool down, int button, bool from_touch) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.which = from_touch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void SdlWindow::push_key(int sdl_keycode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sdl_keycode;
    SDL_PushEvent(&e);
}

void SdlWindow::push_finger(std::int64_t finger, int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = static_cast<float>(x) / static_cast<float>(std::max(1, width()));
    e.tfinger.y = static_cast<float>(y) / static_cast<float>(std::max(1, height()));
    e.tfinger.pressure = down ? 1.0f : 0.0f;
    SDL_PushEvent(&e);
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
    // A swap is not a flush everywhere: the offscreen driver draws into an
    // EGL pbuffer, whose swap does nothing, so a software driver keeps
    // queueing frames that never reach the rasteriser and its memory grows
    // with every frame. On drivers whose swap already flushed this one has
    // nothing to send and costs nothing; it never waits for the GPU.
    glFlush();
    // Nor does every driver stop the game from running ahead of what it has
    // drawn: without vsync (software GL, Xvfb, the offscreen driver) the
    // frames submitted but not yet drawn pile up to the driver's own limit,
    // each holding its binned draws (llvmpipe: some 5 MB more over the first
    // few hundred frames of the terms dialog), and what the player sees lags
    // by as many frames. Waiting for the frame before last keeps one frame
    // drawing while the next is made, and no more.
    auto& oldest = frame_fences_[static_cast<std::size_t>(next_fence_)];
    if (oldest != nullptr) {
        auto* fence = static_cast<GLsync>(oldest);
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, k_fence_wait_ns);
        glDeleteSync(fence);
    }
    oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    next_fence_ = (next_fence_ + 1) % k_frames_in_flight;
}

namespace {
constexpr int k_fullscreen_grant_pumps = 8;
}

void SdlWindow::set_fullscreen(bool on) {
    if (on == fullscreen_) {
        return;
    }
    if (on) {
        SDL_GetWindowPosition(window_, &windowed_x_, &windowed_y_);
        SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            log_error(std::string("window: cannot change full screen: ") + SDL_GetError());
            return;
        }
        fullscreen_ = true;
        fullscreen_check_ = k_fullscreen_grant_pumps;
        return;
    }
    fullscreen_ = false;
    fullscreen_check_ = 0;
    if (borderless_) {
        borderless_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
    SDL_SetWindowPosition(window_, windowed_x_, windowed_y_);
}

namespace {
// The size the window really has on screen. SDL reports the size it asked
// for as soon as it asks; only X knows whether anyone granted it.
void real_window_size(SDL_Window* window, int& w, int& h) {
    SDL_GetWindowSize(window, &w, &h);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0) {
            w = attributes.width;
            h = attributes.height;
        }
    }
}
}  // namespace

void SdlWindow::check_fullscreen() {
    if (!fullscreen_ || fullscreen_check_ <= 0 || --fullscreen_check_ > 0) {
        return;
    }
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) {
        return;
    }
    int w = 0;
    int h = 0;
    real_window_size(window_, w, h);
    if (w >= display.w && h >= display.h) {
        return;  // granted
    }
    // Nobody granted it: cover the display by hand.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    borderless_ = true;
    log_info("window: no window manager granted full screen; covering the display instead");
}

bool SdlWindow::minimised() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

int SdlWindow::width() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

}  // namespace engine
