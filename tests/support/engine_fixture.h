#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/store/memory_store.h"

namespace test {

// An engine with an in-memory store and a scene catalogue of the test's own,
// stepped at a fixed 1/60 s.
class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture() {
        engine::Engine::Config c;
        c.store = &store;
        c.scenes = &catalogue;
        eng = std::make_unique<engine::Engine>(c);
    }
    ~EngineFixture() override { eng.reset(); }

    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            eng->run_frame(dt);
        }
    }
    engine::World& world() { return eng->world(); }

    engine::MemoryStore store;
    engine::SceneCatalogue catalogue;
    std::unique_ptr<engine::Engine> eng;
};

// Records every callback it receives as "name:callback".
class Probe : public engine::Behaviour {
  public:
    explicit Probe(std::vector<std::string>* journal) : journal_(journal) {}
    void awake() override { note("awake"); }
    void on_enable() override { note("on_enable"); }
    void on_disable() override { note("on_disable"); }
    void start() override { note("start"); }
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
