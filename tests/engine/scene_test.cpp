// Scene loads: immediate and asynchronous, objects kept across loads.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace {

// Registers three scenes that each create one root object named after the scene, so the root that
// can be found tells which scene is loaded. The fixture starts in A with load_now, which takes
// effect within the call, while load_scene leaves the old scene in place until the next frame. The
// tests therefore step frames between asking for a load and looking at its result.
class Scenes : public test::EngineFixture {
  protected:
    Scenes() {
        for (const char* name : {"A", "B", "Game Over Snow"}) {
            // The lambda copies the pointer, which stays valid after the loop because it points at
            // a string literal. Only A is given index 0, which load_scene(0) relies on.
            catalogue.add(
                name, [name](engine::World& w) { w.create(std::string("root of ") + name); },
                name == std::string("A") ? 0 : -1);
        }
        eng->scenes().load_now("A");
    }
};

TEST_F(Scenes, ImmediateLoadReplacesTheSceneAtTheNextFrame) {
    eng->scenes().load_scene("B");
    EXPECT_EQ(eng->scenes().active_scene_name(), "A");
    EXPECT_NE(world().find("root of A"), nullptr);
    frames(1);
    EXPECT_EQ(eng->scenes().active_scene_name(), "B");
    EXPECT_EQ(world().find("root of A"), nullptr);
    EXPECT_NE(world().find("root of B"), nullptr);
}

TEST_F(Scenes, PolledAsyncLoadIsSeenNotDoneAndKeptObjectsSurvive) {
    auto& kept = world().create("kept");
    world().keep_across_loads(kept);
    auto load = eng->scenes().load_scene_async("Game Over Snow");
    int polls_not_done = 0;
    // The limit of 10 frames turns a load that never finishes into a failed check instead of a
    // hang. done() is asked before each frame, so the wait itself is seen.
    for (int i = 0; i < 10 && eng->scenes().active_scene_name() != "Game Over Snow"; ++i) {
        polls_not_done += load->done() ? 0 : 1;
        frames(1);
    }
    EXPECT_GE(polls_not_done, 1);
    EXPECT_TRUE(load->done());
    EXPECT_EQ(eng->scenes().active_scene_name(), "Game Over Snow");
    // Compares addresses: the same object must survive, not a new one of that name.
    EXPECT_EQ(world().find("kept"), &kept);
    EXPECT_EQ(world().find("root of A"), nullptr);
}

TEST_F(Scenes, LoadByBuildIndexAndUnknownScenesChangeNothing) {
    eng->scenes().load_scene("B");
    frames(1);
    eng->scenes().load_scene(0);
    frames(1);
    EXPECT_EQ(eng->scenes().active_scene_name(), "A");
    eng->scenes().load_scene("game over snow");  // names are case-sensitive
    eng->scenes().load_scene(7);
    frames(2);
    EXPECT_EQ(eng->scenes().active_scene_name(), "A");
    EXPECT_NE(world().find("root of A"), nullptr);
}

TEST_F(Scenes, TimeScaleSurvivesLoads) {
    eng->time().time_scale = 0.0;
    eng->scenes().load_scene("B");
    frames(1);
    EXPECT_EQ(eng->scenes().active_scene_name(), "B") << "an immediate load needs no game time";
    EXPECT_EQ(eng->time().time_scale, 0.0);
}

}  // namespace
