#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/attachment.h"
#include "engine/core/check.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/store/memory_store.h"

namespace test {

// The game's classes, scenes and templates in the test executables that
// link the game: their main assembles the game once and points these at it.
// All null in the engine-only tests, whose engines get empty ones.
struct GameCatalogues {
    engine::reflect::Registry* classes = nullptr;
    const engine::SceneCatalogue* scenes = nullptr;
    const engine::Resources* templates = nullptr;
};
GameCatalogues& game_catalogues();

// An engine with an in-memory store and a scene catalogue of the test's own,
// stepped at a fixed 1/60 s. Every test that builds an engine by hand
// derives from this one, so set-up and tear-down happen in one order.
class EngineFixture : public ::testing::Test {
  protected:
    struct Options {
        engine::GuiBackend* gui = nullptr;
        bool game_scenes = false;  // the game's own catalogue instead of `catalogue`
    };

    EngineFixture() { make_engine({}); }
    ~EngineFixture() override { drop_engine(); }

    // Replaces the engine with one made with these options (and no systems).
    void make_engine(Options options) {
        drop_engine();
        engine::Engine::Config c;
        c.store = &store;
        const GameCatalogues& game = game_catalogues();
        GM_CHECK(!options.game_scenes || game.scenes, "this test executable has no game scenes");
        c.scenes = options.game_scenes ? game.scenes : &catalogue;
        c.resources = game.templates;
        c.classes = game.classes ? game.classes : &own_classes;
        c.gui = options.gui;
        eng = std::make_unique<engine::Engine>(c);
    }
    // Objects unload first (their on_destroy() may reach a system), then the
    // systems detach, then the engine goes.
    void drop_engine() {
        if (eng) {
            eng->world().destroy_all();
        }
        attached.clear();
        physics.reset();
        eng.reset();
    }
    // Attaches a system for the rest of the test.
    void attach(engine::EngineSystem& system) { attached.push_back(eng->add_system(&system)); }
    // A physics world attached as the game session attaches it.
    engine::PhysicsWorld& with_physics() {
        physics = std::make_unique<engine::PhysicsWorld>();
        attached.push_back(eng->add_system(physics.get()));
        attached.push_back(eng->scenes().add_listener(physics.get()));
        return *physics;
    }

    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            eng->run_frame(dt);
        }
    }
    engine::World& world() { return eng->world(); }

    engine::MemoryStore store;
    engine::SceneCatalogue catalogue;
    // The classes of an engine-only test; with the game linked, its engine
    // takes the game's (eng->classes() is the one in use).
    engine::reflect::Registry own_classes;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::vector<engine::Attachment> attached;
};

// Records every callback it receives as "name:callback".
class Probe : public engine::Behaviour {
  public:
    explicit Probe(std::vector<std::string>* journal) : journal_(journal) {}
    void awake() override { note("awake"); }
    void on_enable() override { note("on_enable"); }
    void on_disable() override { note("on_disable"); }
    void start() override { note("start"); }
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override {
        ++updates;
        if (log_updates) {
            note("update");
        }
    }
    void on_destroy() override { note("on_destroy"); }

    int updates = 0;
    bool log_updates = false;

  private:
    void note(const char* what);
    std::vector<std::string>* journal_;
};

}  // namespace test
