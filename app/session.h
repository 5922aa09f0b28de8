#pragma once

#include <memory>

#include "app/game_parts.h"
#include "app/session_plugin.h"
#include "engine/app/application.h"
#include "engine/frame/engine.h"
#include "engine/gui/recording_gui.h"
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
    GameParts parts_;  // before the engine, which points into it
    std::unique_ptr<engine::ProgressStore> store_;
    engine::RecordingGui recording_gui_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::unique_ptr<SessionPlugin>> plugins_;
    bool headless_ = true;
};

}  // namespace app
