// The lifecycle contract of engine/core/behaviour.h, observed through a probe.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Journal = std::vector<std::string>;

class Lifecycle : public test::EngineFixture {
  protected:
    // The engine goes first: its shutdown still writes into the journal.
    ~Lifecycle() override { eng.reset(); }
    // Destroyed before the base class's members, so without the reset in the destructor the engine
    // would still hold probes that point at a dead vector.
    Journal journal;
};

TEST_F(Lifecycle, CreatedActiveWakesEnablesAndStartsBeforeFirstUpdate) {
    auto& o = world().create("a");
    auto& p = o.add_component<test::Probe>(&journal);
    p.log_updates = true;
    // Both calls ran inside add_component, before any frame; start waits for the first frame and
    // comes ahead of that frame's update.
    EXPECT_THAT(journal, ElementsAre("a:awake", "a:on_enable"));
    frames(2);
    EXPECT_THAT(journal, ElementsAre("a:awake", "a:on_enable", "a:start", "a:update", "a:update"));
}

TEST_F(Lifecycle, CreatedInactiveStaysSilentUntilActivated) {
    auto& o = world().create("a");
    // Set before the component is added, so add_component finds an inactive object and holds awake
    // back.
    o.set_active(false);
    o.add_component<test::Probe>(&journal);
    frames(3);
    EXPECT_THAT(journal, IsEmpty());
    o.set_active(true);
    EXPECT_THAT(journal, ElementsAre("a:awake", "a:on_enable"));
    frames(1);
    EXPECT_THAT(journal, ElementsAre("a:awake", "a:on_enable", "a:start"));
}

TEST_F(Lifecycle, DeactivatingParentDisablesChildrenAndStopsUpdates) {
    auto& parent = world().create("p");
    auto& child = world().create("c", &parent);
    auto& probe = child.add_component<test::Probe>(&journal);
    frames(1);
    parent.set_active(false);
    frames(3);
    EXPECT_EQ(probe.updates, 1);
    EXPECT_TRUE(child.active_self());
    EXPECT_FALSE(child.active_in_hierarchy());
    // The child's own flag stayed set throughout, so the parent alone brings it back. The journal
    // gains a second on_enable but no second awake or start.
    parent.set_active(true);
    EXPECT_THAT(journal,
                ElementsAre("c:awake", "c:on_enable", "c:start", "c:on_disable", "c:on_enable"));
}

TEST_F(Lifecycle, DestroyIsQueuedToTheEndOfTheFrame) {
    auto& o = world().create("a");
    o.add_component<test::Probe>(&journal).log_updates = true;
    frames(1);
    world().destroy(o);
    // Reading o is still valid because destroy only marks it; after the next frame the reference
    // dangles.
    EXPECT_TRUE(o.marked_for_destroy());
    EXPECT_EQ(world().find("a"), nullptr) << "a marked object is no longer found";
    EXPECT_EQ(world().objects().size(), 1u) << "but it is deleted only when the frame ends";
    frames(1);
    EXPECT_TRUE(world().objects().empty());
    // No update after the mark: only on_disable and on_destroy follow it.
    EXPECT_THAT(journal, ElementsAre("a:awake", "a:on_enable", "a:start", "a:update",
                                     "a:on_disable", "a:on_destroy"));
}

// A second singleton removes itself while being woken; it must never start.
class SelfDestroyingDuplicate : public engine::Behaviour {
  public:
    static inline SelfDestroyingDuplicate* instance = nullptr;
    static inline int starts = 0;
    void awake() override {
        if (instance && instance != this) {
            // The destroy is only queued, so this object is still alive to return from awake.
            // Leaving early keeps instance on the first one.
            world_of().destroy(game_object());
            return;
        }
        instance = this;
    }
    void start() override { ++starts; }
    void on_destroy() override {
        // Only the holder clears the pointer, so the end of a duplicate leaves the first one
        // registered.
        if (instance == this) {
            instance = nullptr;
        }
    }

  private:
    engine::World& world_of() { return game_object().world(); }
};

TEST_F(Lifecycle, DuplicateDestroyedInAwakeNeverStartsAndStaticInstanceIsCleared) {
    // Statics outlive each test's engine, so a repeated run in the same process would otherwise
    // start from old values.
    SelfDestroyingDuplicate::instance = nullptr;
    SelfDestroyingDuplicate::starts = 0;
    auto& first = world().create("first");
    auto& a = first.add_component<SelfDestroyingDuplicate>();
    world().create("second").add_component<SelfDestroyingDuplicate>();
    frames(2);
    EXPECT_EQ(SelfDestroyingDuplicate::instance, &a);
    EXPECT_EQ(SelfDestroyingDuplicate::starts, 1);
    EXPECT_EQ(world().find("second"), nullptr);

    world().destroy(first);
    frames(1);
    EXPECT_EQ(SelfDestroyingDuplicate::instance, nullptr) << "no dangling static instance";
}

TEST_F(Lifecycle, ConstructionScopeDefersAwakeUntilFieldsAreSet) {
    struct Reader : engine::Behaviour {
        int value = 0;
        int seen_in_awake = -1;
        void awake() override { seen_in_awake = value; }
    };
    Reader* r = nullptr;
    {
        // While the scope lives, add_component leaves awake unrun; the closing brace runs it.
        // Without the scope awake would see value 0, not 7.
        engine::World::ConstructionScope scope(world());
        r = &world().create("r").add_component<Reader>();
        r->value = 7;
        EXPECT_EQ(r->seen_in_awake, -1);
    }
    EXPECT_EQ(r->seen_in_awake, 7);
}

TEST_F(Lifecycle, RefReadsUnsetOnceItsTargetIsDestroyed) {
    auto& o = world().create("target");
    engine::Ref<engine::GameObject> ref(o);
    engine::Ref<engine::Transform> tref(o.transform());
    EXPECT_EQ(ref.get(), &o);
    world().destroy(o);
    frames(1);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(tref.get(), nullptr);
}

TEST_F(Lifecycle, TimeIsCappedScaledAndFixedStepsFollowGameTime) {
    struct Counter : engine::Behaviour {
        int fixed = 0;
        static constexpr engine::FramePhase frame_phases() {
            return engine::FramePhase::fixed_update;
        }
        void fixed_update() override { ++fixed; }
    };
    auto& c = world().create("c").add_component<Counter>();
    // A zero-length frame gets start done without adding game time, so the step count of the stall
    // begins from nothing.
    frames(1, 0.0);       // start
    eng->run_frame(5.0);  // a long stall counts as 1/3 s
    EXPECT_NEAR(eng->time().delta, 1.0 / 3.0, 1e-12);
    // The division gives 16.67 and only whole steps run, so about 0.0133 s is left over, short of
    // a 17th.
    EXPECT_EQ(c.fixed, 16);  // 0.3333 / 0.02
    eng->time().time_scale = 0.0;
    const double t = eng->time().time;
    frames(10);
    EXPECT_EQ(eng->time().time, t);
    EXPECT_EQ(c.fixed, 16);
    // Unscaled time takes neither the cap nor the scale: it holds the whole 5 s stall and keeps
    // growing through the ten frames at scale 0.
    EXPECT_GT(eng->time().unscaled_time, 5.0);
}

}  // namespace
