#pragma once

#include <memory>
#include <vector>

#include "engine/app/application.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/attachment.h"
#include "engine/core/world.h"
#include "engine/frame/engine_system.h"
#include "engine/input/input.h"
#include "engine/reflect/registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/memory_shelf.h"
#include "engine/time/time.h"

namespace engine {

class ProgressStore;
class GuiBackend;

// One running game: the world, its clock, scenes and services. Creating an
// Engine makes it the current one for services(); only one exists at a time.
class Engine {
  public:
    struct Config {
        ProgressStore* store = nullptr;  // required for any game code that saves
        // What the game is made of, owned by whoever assembled it (the
        // session, a test fixture) and outliving the Engine. Each left null
        // is an empty one of the Engine's own.
        const SceneCatalogue* scenes = nullptr;
        const Resources* resources = nullptr;
        reflect::Registry* classes = nullptr;
        AudioBackend* audio = nullptr;  // default: recorded, not played
        GuiBackend* gui = nullptr;      // default: no immediate-mode GUI
        FileShelf* files = nullptr;     // default: a shelf in memory
    };

    explicit Engine(Config config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame that took real_dt seconds. See engine.cpp for the order.
    void run_frame(double real_dt);

    // True when the last frame was suspended behind a full-screen overlay.
    bool suspended() const { return suspended_; }

    // Attaches a system to the frame until the returned handle goes (which
    // must happen before this Engine goes). A system attached twice is a
    // programmer error.
    Attachment add_system(EngineSystem* system);
    // What is attached, in the order the frame calls it (benchmarks and the
    // inspector find a system of one kind here).
    const std::vector<EngineSystem*>& systems() const { return systems_; }

    World& world() { return world_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return scenes_; }
    Application& app() { return app_; }
    reflect::Registry& classes() { return *classes_; }
    const Resources& resources() const { return *resources_; }
    ProgressStore* store() const { return config_.store; }
    // What the headless audio recorded (empty when a real backend is attached).
    const RecordingAudio& recorded_audio() const { return recorded_audio_; }
    void set_store(ProgressStore* store);
    // Replaces the immediate-mode GUI backend (null: none).
    void set_gui(GuiBackend* gui);

  private:
    void bind_services();
    void remove_system(EngineSystem* system);

    Config config_;
    // The empty parts an Engine uses when its maker gives none.
    reflect::Registry own_classes_;
    SceneCatalogue own_scenes_;
    Resources own_resources_;
    reflect::Registry* classes_;
    Resources* resources_;
    RecordingAudio recorded_audio_;
    MemoryShelf memory_files_;
    Time time_;
    Input input_;
    Application app_;
    World world_;
    SceneManager scenes_;
    std::vector<EngineSystem*> systems_;
    bool suspended_ = false;
    bool was_suspended_ = false;
};

}  // namespace engine
