#pragma once

#include <filesystem>
#include <memory>

#include "app/game_parts.h"
#include "app/session_plugin.h"
#include "engine/app/application.h"
#include "engine/frame/engine.h"
#include "engine/gui/recording_gui.h"
#include "engine/platform/device_state.h"
#include "engine/store/file_shelf.h"
#include "engine/store/progress_store.h"

namespace app {

// One running game with everything it needs attached: the engine, the
// store, and the stand-ins for what lies outside the engine. The headless
// game, the scenario runner and the window all start the game through this.
// It owns what the game is made of (GameParts), assembled when it is made,
// and its Engine reaches the classes, scenes and templates through it.
class Session {
  public:
    struct Config {
        std::unique_ptr<engine::ProgressStore> store;
        engine::Platform platform = engine::Platform::desktop;
        engine::GuiBackend* gui = nullptr;      // default: a recording GUI
        engine::AudioBackend* audio = nullptr;  // default: silent
        bool headless = true;                   // no window: services record instead of drawing
        // Where the save lives: recorded runs are kept there beside it.
        // Empty: they are kept in memory for this run only.
        std::filesystem::path save_dir;
        // The window's devices, which the window feeds through its own input
        // layers. Null: the session keeps devices of its own.
        engine::DeviceState* devices = nullptr;
        // Without a window: read the session's own devices through the same
        // keyboard, controller and touch layers the window uses, so a
        // script's or a pilot's key press drives as a player's does. Off,
        // nothing writes the input but what is attached to it (tests that
        // set axes by hand).
        bool keyboard = false;
    };

    explicit Session(Config config);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    engine::Engine& engine() { return *engine_; }
    // What this session's game is made of. Adding to it (a test's own
    // scene) reaches the engine at once: the engine reads it on each load.
    GameParts& parts() { return parts_; }
    const GameParts& parts() const { return parts_; }
    engine::ProgressStore& store() { return *store_; }
    engine::RecordingGui& recording_gui() { return recording_gui_; }
    // The keyboard, mouse, controller and touches the game reads this frame:
    // the window's, or the session's own when it has no window. Writing a
    // key here is pressing it; the next frame's input phase reads it.
    engine::DeviceState& devices() { return *devices_; }

    void set_platform(engine::Platform p);

    // The attached plug-in of that type, if any.
    template <class T>
    T* plugin() const {
        for (const auto& p : plugins_) {
            if (auto* t = dynamic_cast<T*>(p.get())) {
                return t;
            }
        }
        return nullptr;
    }
    bool headless() const { return headless_; }

  private:
    struct Keyboard;  // the input layers over the session's own devices

    GameParts parts_;  // before the engine, which points into it
    std::unique_ptr<engine::ProgressStore> store_;
    std::unique_ptr<engine::FileShelf> files_;
    engine::DeviceState own_devices_;
    engine::DeviceState* devices_ = &own_devices_;
    std::unique_ptr<Keyboard> keyboard_;
    engine::RecordingGui recording_gui_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::unique_ptr<SessionPlugin>> plugins_;
    bool headless_ = true;
};

}  // namespace app
