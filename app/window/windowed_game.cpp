#include "app/window/windowed_game.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include "app/saved_progress.h"

#include <SDL.h>

#include "engine/app/services.h"
#include "engine/audio/ambience.h"
#include "engine/input/key_code.h"
#include "engine/log/log.h"
#include "engine/platform/imgui_gui.h"
#include "engine/platform/imgui_layer.h"
#include "engine/platform/platform_input.h"
#include "engine/platform/sdl_audio.h"
#include "engine/platform/sdl_clipboard.h"
#include "engine/platform/sdl_link_opener.h"
#include "engine/platform/ui_painter.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "game/menus/picture_settings.h"
#include "services/touch_controls/touch_controls.h"

namespace app {

namespace {
constexpr double k_frame_dt = 1.0 / 60.0;
constexpr int k_minimised_wait_ms = 100;
// A window shortcut that jumps to the physics test track, for as long as
// the menus cannot reach it.
constexpr int k_test_track_key = engine::key::f5;
constexpr const char* k_test_track = "TestTrack";
constexpr long k_default_screenshot_frames = 90;

}  // namespace

std::unique_ptr<WindowedGame> WindowedGame::start(Config config, std::string& error) {
    std::unique_ptr<WindowedGame> g(new WindowedGame());
    g->data_dir_ = config.data_dir;
    g->frame_cap_ = std::max(0, config.frame_cap);
    // The fonts are rasterised while SDL loads the GL driver and makes the
    // window, which is most of the start.
    g->imgui_ = std::make_unique<engine::ImGuiLayer>();
    g->imgui_->begin_fonts();
    engine::SdlWindow::Options wo;
    wo.width = config.width;
    wo.height = config.height;
    wo.title = "Gravelmoor Rally";
    g->window_ = engine::SdlWindow::open(wo, error);
    if (!g->window_) {
        return nullptr;
    }
    g->audio_ = std::make_unique<engine::SdlAudio>();
    if (config.audio) {
        // Looked for while the game starts: the first frame does not wait
        // for SDL's device detection, and what plays before the device is
        // found waits in the mixer (see SdlAudio).
        g->audio_->begin_open();
    }
    g->renderer_ = std::make_unique<engine::GlRenderer>();
    if (!g->renderer_->init(error)) {
        return nullptr;
    }
    if (!g->imgui_->init(error)) {
        return nullptr;
    }
    g->ambience_ = std::make_unique<engine::Ambience>();
    g->gui_ = std::make_unique<engine::ImGuiGui>(*g->imgui_);
    g->opener_ = std::make_unique<engine::SdlLinkOpener>();
    g->clipboard_ = std::make_unique<engine::SdlClipboard>();
    WindowNotices* notices = &g->notices_;
    g->opener_->on_failure = [notices](const std::string& url) {
        notices->show("No browser could open the link: " + url, WindowNotices::k_link_seconds);
    };
    g->devices_.window_width = g->window_->width();
    g->devices_.window_height = g->window_->height();
    g->platform_input_ = std::make_unique<engine::PlatformInput>(g->devices_);

    if (config.opening != nullptr) {
        SavedProgress saved = config.opening->take();
        config.saves = saved.store.get();
        config.store = std::move(saved.store);
    }
    Session::Config sc;
    sc.store = config.store ? std::move(config.store) : std::make_unique<engine::MemoryStore>();
    sc.platform = config.platform;
    sc.gui = g->gui_.get();
    sc.audio = g->audio_.get();
    sc.headless = false;
    if (config.saves != nullptr) {
        sc.save_dir = config.saves->file().parent_path();
    }
    sc.devices = &g->devices_;
    // The session's store is the one the touch controls keep their key in.
    engine::ProgressStore* store = sc.store.get();
    g->touch_ = std::make_unique<touch_controls::TouchControls>(g->devices_, store);
    g->touch_->set_touch_platform(config.platform == engine::Platform::android);
    g->painter_ = std::make_unique<engine::UiPainter>(*g->imgui_, g->devices_);
    g->painter_->set_gui_focus(&g->gui_->focus());
    g->session_ = std::make_unique<Session>(std::move(sc));

    engine::Engine& eng = g->session_->engine();
    g->attached_.push_back(eng.add_system(g->renderer_.get()));
    g->attached_.push_back(eng.add_system(g->ambience_.get()));
    g->attached_.push_back(eng.add_system(&g->extras_));
    const auto volume = store->find(k_volume_key);
    const int percent = volume && volume->type == engine::StoreValueType::integer
                            ? volume->int_value
                            : k_default_volume;
    g->audio_->set_master_volume(static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f);
    // The settings' group volumes, in percent; full until first set.
    const auto group = [store](const char* key) {
        const auto v = store->find(key);
        const int p = v && v->type == engine::StoreValueType::integer ? v->int_value : 100;
        return static_cast<float>(std::clamp(p, 0, 100)) / 100.0f;
    };
    if (const auto cap = store->find(k_frame_cap_key);
        cap && cap->type == engine::StoreValueType::integer) {
        eng.app().frame_cap = cap->int_value;
    }
    game::picture_settings::load(*store, eng.app());
    g->apply_picture();
    g->audio_->effects_gain = group(k_effects_volume_key);
    g->audio_->engine_gain = group(k_engine_volume_key);
    g->attached_.push_back(eng.add_system(g->painter_.get()));
    g->attached_.push_back(eng.input().add_source(g->platform_input_.get()));
    g->attached_.push_back(eng.input().add_source(g->touch_.get()));
    g->attached_.push_back(engine::add_overlay_layer(g->touch_.get()));
    g->attached_.push_back(eng.scenes().add_listener(g->touch_.get()));
    g->attached_.push_back(eng.scenes().add_listener(g->painter_.get()));
    g->attached_.push_back(engine::add_overlay_layer(&g->notices_));
    eng.app().set_link_opener(g->opener_.get());
    eng.app().set_clipboard(g->clipboard_.get());
    eng.app().screen_width = g->window_->width();
    eng.app().screen_height = g->window_->height();
    if (config.saves != nullptr) {
        g->save_notice_ = std::make_unique<SaveNotice>(*config.saves);
        g->attached_.push_back(engine::add_overlay_layer(g->save_notice_.get()));
    }
    g->last_counter_ = SDL_GetPerformanceCounter();
    return g;
}

namespace {
void log_silent_audio(const std::string& why) {
    engine::log_warning("audio: " + why + "; the game plays silently");
}
}  // namespace

WindowedGame::~WindowedGame() {
    // A run shorter than the device search (a few frames of a script or a
    // screenshot) still says why it had no sound; the opener is joined on
    // the way out in any case, so waiting for it here costs nothing more.
    if (audio_ && !audio_reported_) {
        audio_reported_ = true;
        if (audio_->poll_open(true, false) == engine::SdlAudio::OpenState::failed) {
            log_silent_audio(audio_->open_error());
        }
    }
    // There is no session when start() gave up early.
    if (session_) {
        engine::Engine& eng = session_->engine();
        eng.app().set_link_opener(nullptr);
        eng.app().set_clipboard(nullptr);
    }
    // The attachments go first, while the engine and the attached objects both exist. The session
    // follows while the GUI, audio and store users it was lent to are still alive, since unloading
    // objects may still call on them.
    attached_.clear();
    session_.reset();
}

void WindowedGame::report_audio() {
    if (audio_reported_) {
        return;
    }
    const engine::SdlAudio::OpenState state = audio_->poll_open();
    // Still searching: ask again next frame. Any other answer is final and is reported at most
    // once.
    if (state == engine::SdlAudio::OpenState::opening) {
        return;
    }
    audio_reported_ = true;
    if (state == engine::SdlAudio::OpenState::failed) {
        log_silent_audio(audio_->open_error());
    }
}

void WindowedGame::handle_shortcuts(const engine::WindowEvents& ev) {
    if (ev.was_pressed(engine::key::f11)) {
        window_->set_fullscreen(!window_->fullscreen());
    }
    if (ev.was_pressed(engine::key::f1)) {
        inspector_.toggle();
    }
    if (ev.was_pressed(engine::key::f12)) {
        f12_requested_ = true;
    }
    if (ev.was_pressed(engine::key::f9)) {
        change_volume(-10);
    }
    if (ev.was_pressed(engine::key::f10)) {
        change_volume(10);
    }
    if (ev.was_pressed(engine::key::f3)) {
        touch_->show_on_screen(!touch_->touch_mode());
    }
    if (ev.was_pressed(k_test_track_key)) {
        engine::SceneManager& scenes = engine().scenes();
        if (scenes.catalogue().find(k_test_track)) {
            scenes.load_scene(k_test_track);
        } else {
            engine::log_info("window: there is no \"TestTrack\" scene in this build");
        }
    }
}

void WindowedGame::change_volume(int step_percent) {
    // Rounding brings a float that lies just under 0.7 back to 70, so repeated steps do not drift.
    // From 95, F10 stops at 100 and F9 then goes to 90.
    const int now = static_cast<int>(std::lround(audio_->master_volume() * 100.0f));
    const int next = std::clamp(now + step_percent, 0, 100);
    audio_->set_master_volume(static_cast<float>(next) / 100.0f);
    // start() reads this key back, so a volume kept by the store returns with the next game.
    session_->store().set_int(k_volume_key, next);
    notices_.show(next == 0 ? std::string("Sound off") : "Volume " + std::to_string(next) + " %");
}

void WindowedGame::write_f12_picture() {
    // Cleared before anything can fail, or one failed picture would be tried again on every frame.
    f12_requested_ = false;
    if (data_dir_.empty()) {
        last_screenshot_ = "no data directory for pictures";
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream name;
    // The frame number tells apart two pictures taken within the same second.
    name << "screenshot-" << std::put_time(&local, "%Y%m%d-%H%M%S") << "-" << frames_shown_
         << ".png";
    const std::filesystem::path path = std::filesystem::path(data_dir_) / name.str();
    std::vector<std::uint8_t> pixels;
    std::string error;
    if (!engine::read_window_pixels(window_->width(), window_->height(), pixels) ||
        !engine::write_png(path.string(), window_->width(), window_->height(), pixels, error)) {
        last_screenshot_ = "cannot write a screenshot: " + error;
        engine::log_error(last_screenshot_);
        notices_.show("Screenshot not saved: " + error);
        return;
    }
    last_screenshot_ = path.string();
    engine::log_info("screenshot: " + last_screenshot_);
    // This frame's overlays are already drawn, so the notice appears from the next frame and not
    // in its own picture.
    notices_.show("Screenshot saved: " + last_screenshot_);
}

void WindowedGame::apply_picture() {
    // Only what changed since the last frame: a tool or benchmark that set
    // the renderer itself keeps its choice until the player makes another.
    const engine::Application& a = engine().app();
    const PictureApplied now{a.shadows, a.render_scale, a.fast_lighting};
    if (picture_applied_ && now.shadows == picture_.shadows &&
        now.render_scale == picture_.render_scale && now.fast_lighting == picture_.fast_lighting) {
        return;
    }
    if (!picture_applied_ || now.shadows != picture_.shadows) {
        renderer_->set_shadows(now.shadows);
    }
    if (!picture_applied_ || now.render_scale != picture_.render_scale) {
        renderer_->set_render_scale(now.render_scale);
    }
    if (!picture_applied_ || now.fast_lighting != picture_.fast_lighting) {
        renderer_->set_quality(now.fast_lighting ? engine::GlRenderer::Quality::fast
                                                 : engine::GlRenderer::Quality::full);
    }
    picture_ = now;
    picture_applied_ = true;
}

void WindowedGame::wait_for_frame_cap(std::uint64_t frame_start) {
    // The player's choice in the settings, else the window's own.
    const int chosen = engine().app().frame_cap;
    const int cap = chosen == 0 ? frame_cap_ : chosen;
    if (cap <= 0) {
        return;
    }
    // Vsync, where the driver really waits, makes this a no-op; where it does
    // not (software drivers, Xvfb) the frame sleeps out its share of a second.
    const double period = 1.0 / static_cast<double>(cap);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frame_start) / freq;
    const double left = period - spent;
    if (left > 0.001) {
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}

bool WindowedGame::step(double real_dt, std::vector<std::uint8_t>* capture, bool last) {
    if (quit_) {
        return false;
    }
    engine::WindowEvents ev;
    window_->pump(devices_, ev);
    if (ev.quit) {
        quit_ = true;
        return false;
    }
    handle_shortcuts(ev);
    report_audio();
    const std::uint64_t counter = SDL_GetPerformanceCounter();
    double measured = static_cast<double>(counter - last_counter_) /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    last_counter_ = counter;
    if (window_->minimised()) {
        // Nothing to show: no frame, and no game time passes.
        was_minimised_ = true;
        window_->wait(k_minimised_wait_ms);
        return true;
    }
    engine().app().frame_seconds = measured;
    double dt = real_dt >= 0.0 ? real_dt : measured;
    if (was_minimised_) {
        dt = k_frame_dt;
        was_minimised_ = false;
    }
    engine::Engine& eng = engine();
    const int w = window_->width();
    const int h = window_->height();
    renderer_->set_window_size(w, h);
    apply_picture();
    eng.app().screen_width = w;
    eng.app().screen_height = h;
    imgui_->set_input(devices_, static_cast<float>(dt));
    // Keys go to what is on top: a dialog's buttons, then the immediate-mode
    // GUI, then the retained UI (the painter decides between those two).
    const bool driving = engine::UiPainter::player_driving();
    if (painter_->scene_changes() != scene_changes_seen_ || driving != was_driving_) {
        scene_changes_seen_ = painter_->scene_changes();
        was_driving_ = driving;
        nav_keys_.ignore_held();
    }
    const engine::NavCommands nav = nav_keys_.read(devices_, static_cast<float>(dt));
    painter_->set_nav_commands(nav);
    engine::NavCommands gui_nav;
    gui_nav.pointer_used = nav.pointer_used;
    const bool keys_above_gui = painter_->overlay_focus().has_buttons() || driving;
    gui_->set_nav_commands(keys_above_gui ? gui_nav : nav);
    notices_.advance(dt);
    opener_->poll();
    // The on-screen controls step aside for whatever takes the player's
    // input above the game: they would be drawn over its buttons.
    touch_->set_covered(painter_->overlay_focus().has_buttons() || inspector_.open() ||
                        eng.suspended());

    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    eng.run_frame(dt);
    // Behind a full-screen ad the engine and the wind hold their breath.
    audio_->set_loops_held(eng.suspended());
    const auto t1 = clock::now();
    painter_->draw_overlays();
    inspector_.draw(eng.world());
    painter_->set_pointer_captured(inspector_.wants_pointer());
    // Read before the frame closes: the next pump's keys are the text
    // field's, not the game's.
    devices_.keyboard_captured = imgui_->wants_text_input();
    imgui_->end_frame();
    painter_->apply_clicks();
    const auto t2 = clock::now();
    ++frames_shown_;
    if (capture) {
        engine::read_window_pixels(w, h, *capture);
    }
    if (f12_requested_) {
        write_f12_picture();
    }
    window_->swap();
    const auto t3 = clock::now();
    timing_.engine_frame = std::chrono::duration<double>(t1 - t0).count();
    timing_.ui_after = std::chrono::duration<double>(t2 - t1).count();
    timing_.present = std::chrono::duration<double>(t3 - t2).count();
    // A quitting game has no next frame either.
    if (real_dt < 0.0 && !last && !eng.app().quit_requested()) {
        wait_for_frame_cap(counter);
    }
    if (eng.app().quit_requested()) {
        quit_ = true;
        return false;
    }
    return true;
}

int run_windowed(const Options& options, const std::function<bool(WindowedGame&)>& each_frame) {
    SavedProgressOpening saved(options);
    const std::filesystem::path dir = saved.dir();
    WindowedGame::Config cfg;
    cfg.width = options.window_width;
    cfg.height = options.window_height;
    cfg.opening = &saved;
    cfg.platform = options.platform;
    cfg.data_dir = dir.string();
    std::string error;
    auto game = WindowedGame::start(std::move(cfg), error);
    if (game && options.fast_quality) {
        // For this run, over what the settings saved; nothing is stored.
        game->engine().app().fast_lighting = true;
    }
    if (!game) {
        std::cerr << "gravelmoor: " << error << ".\n"
                  << "  To play on a machine without a screen: xvfb-run -a scripts/play\n"
                  << "  To check the game without a window:    gravelmoor --script FILE\n"
                  << "    (a scenario script, e.g. tests/scenarios/boot_fresh_install.gms)\n";
        return 1;
    }
    engine::SceneManager& scenes = game->engine().scenes();
    const bool loaded = options.scene.empty() ? scenes.load_now(0) : scenes.load_now(options.scene);
    if (!loaded) {
        std::cerr << "gravelmoor: no scene "
                  << (options.scene.empty() ? std::string("at build index 0")
                                            : "named \"" + options.scene + "\"")
                  << "\n";
        return 1;
    }
    const std::string keys =
        "F1 inspector, F3 on-screen controls, F5 test track, F9/F10 volume, F11 full screen, F12 "
        "screenshot";
    engine::log_info("window: " + keys);
    if (options.screenshot.empty()) {
        // One line for the player at the console; the log file has the rest.
        std::cout << "Gravelmoor Rally: " << keys << ". Log: " << (dir / "gravelmoor.log").string()
                  << std::endl;
    }

    const bool shooting = !options.screenshot.empty();
    const long frames =
        shooting && options.frames < 0 ? k_default_screenshot_frames : options.frames;
    std::vector<std::uint8_t> pixels;
    for (long frame = 0; frames < 0 || frame < frames;) {
        if (each_frame && !each_frame(*game)) {
            break;
        }
        const bool last = frames >= 0 && frame + 1 == frames;
        // A picture is made at a steady 60 frames a second, so it shows the
        // same moment on every machine.
        if (!game->step(shooting ? k_frame_dt : -1.0, shooting && last ? &pixels : nullptr, last)) {
            break;
        }
        if (game->frames_shown() > frame) {
            frame = game->frames_shown();
        }
    }
    if (shooting) {
        if (pixels.empty()) {
            std::cerr << "gravelmoor: the window closed before the picture was taken\n";
            return 1;
        }
        if (!engine::write_png(options.screenshot, game->window().width(), game->window().height(),
                               pixels, error)) {
            std::cerr << "gravelmoor: " << error << "\n";
            return 1;
        }
        std::cout << "screenshot: " << options.screenshot << std::endl;
    }
    return 0;
}

}  // namespace app
