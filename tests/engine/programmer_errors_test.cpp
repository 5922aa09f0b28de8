// Programmer errors stop the game with a message naming the broken rule,
// and attachments undo themselves when their handle goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/app/services.h"
#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/ui/overlay.h"
#include "support/engine_fixture.h"

namespace {

// Gets one delivery per frame while attached, so a count that stands still over further frames
// shows that it was detached.
class CountingSystem final : public engine::EngineSystem {
  public:
    void deliver_events() override { ++deliveries; }
    int deliveries = 0;
};

class CountingSource final : public engine::InputSource {
  public:
    void poll(engine::Input& /*input*/) override { ++polls; }
    int polls = 0;
};

// Counts loads, not frames, so the test has to load a scene both before and after the handles go.
class CountingListener final : public engine::SceneListener {
  public:
    void on_scene_loaded(const engine::SceneEntry& /*scene*/) override { ++loads; }
    int loads = 0;
};

class Attachments : public test::EngineFixture {};

// The counters are declared outside the inner block and the handles inside it, so the handles go
// first and the counts can still be read. The second round of frames and loading must leave them
// at 2, 2 and 1.
TEST_F(Attachments, EachHandleDetachesWhatItAttachedWhenItGoes) {
    // Scenes are loaded by their catalogue name, so an entry must exist first; this one builds
    // nothing.
    catalogue.add("Empty", [](engine::World&) {});
    CountingSystem system;
    CountingSource source;
    CountingListener listener;
    {
        const engine::Attachment a = eng->add_system(&system);
        const engine::Attachment b = eng->input().add_source(&source);
        const engine::Attachment c = eng->scenes().add_listener(&listener);
        frames(2);
        ASSERT_TRUE(eng->scenes().load_now("Empty"));
        EXPECT_EQ(system.deliveries, 2);
        EXPECT_EQ(source.polls, 2);
        EXPECT_EQ(listener.loads, 1);
    }
    frames(2);
    ASSERT_TRUE(eng->scenes().load_now("Empty"));
    EXPECT_EQ(system.deliveries, 2);
    EXPECT_EQ(source.polls, 2);
    EXPECT_EQ(listener.loads, 1);

    // A moved handle keeps the attachment; reset() ends it early.
    engine::Attachment moved;
    {
        // Having been moved from, first goes at the end of this block without detaching the
        // system, and the next frame takes the count from 2 to 3.
        engine::Attachment first = eng->add_system(&system);
        moved = std::move(first);
    }
    frames(1);
    EXPECT_EQ(system.deliveries, 3);
    // The handle itself is still in scope, so the count staying at 3 is due to reset() and not to
    // a destructor.
    moved.reset();
    EXPECT_FALSE(moved.attached());
    frames(1);
    EXPECT_EQ(system.deliveries, 3);
}

// The test counts this layer's own address, so other layers in the list would not disturb it.
TEST_F(Attachments, AnOverlayLayerLeavesTheListWithItsHandle) {
    struct Layer final : engine::OverlayLayer {
        void draw_overlay(engine::OverlayPainter& /*painter*/) override {}
    } layer;
    {
        const engine::Attachment a = engine::add_overlay_layer(&layer);
        ASSERT_EQ(
            std::count(engine::overlay_layers().begin(), engine::overlay_layers().end(), &layer),
            1);
    }
    EXPECT_EQ(std::count(engine::overlay_layers().begin(), engine::overlay_layers().end(), &layer),
              0);
}

using ProgrammerErrorsDeathTest = test::EngineFixture;

// A behaviour that breaks a rule from inside the frame's walk.
class RuleBreaker final : public engine::Behaviour {
  public:
    enum class What { destroy_all, unload_scene };
    What what = What::destroy_all;
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override {
        if (what == What::destroy_all) {
            engine::world().destroy_all();
        } else {
            engine::world().unload_scene_objects();
        }
    }
};

// EXPECT_DEATH runs its statement in a child process, so the test itself survives each broken rule
// and goes on to the next.
TEST_F(ProgrammerErrorsDeathTest, EachNamesTheRuleItBroke) {
    // In this style the child starts the test program afresh and runs this test again up to the
    // check, instead of carrying on from a bare fork, which is risky when other threads exist. The
    // steps before each check must therefore succeed when repeated.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CountingSystem system;
    const engine::Attachment once = eng->add_system(&system);
    // The first handle is still held, so the same pointer is being attached twice.
    EXPECT_DEATH((void)eng->add_system(&system), "this system is already attached to the Engine");
    CountingSource source;
    const engine::Attachment polled = eng->input().add_source(&source);
    EXPECT_DEATH((void)eng->input().add_source(&source), "this input source is already attached");

    // From here on frames run only inside death checks, because a frame outside one would let the
    // breaker stop the test itself.
    auto& breaker = world().create("Breaker").add_component<RuleBreaker>();
    EXPECT_DEATH(frames(2), "destroy_all\\(\\) called while the world is being walked");
    // Set outside the death check so that the next one takes the other branch of update().
    breaker.what = RuleBreaker::What::unload_scene;
    EXPECT_DEATH(frames(2), "a scene unload began while the world is being walked");
    // The hierarchy stays a tree in every build.
    auto& parent = world().create("Parent");
    auto& child = world().create("Child", &parent);
    EXPECT_DEATH(parent.set_parent(&parent), "an object cannot be its own parent");
    // The child already hangs under parent, so each would become the other's ancestor.
    EXPECT_DEATH(parent.set_parent(&child), "re-parenting under a descendant would make a cycle");
    // The same cycle, asked for through the transforms, must be refused with the same message.
    EXPECT_DEATH(parent.transform().set_parent(&child.transform()),
                 "re-parenting under a descendant would make a cycle");
    // The message comes with where it was raised.
    EXPECT_DEATH(GM_CHECK(1 + 1 == 3, "arithmetic is broken"),
                 "programmer_errors_test.cpp:[0-9]+: arithmetic is broken");
}

}  // namespace
