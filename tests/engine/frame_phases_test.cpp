// Which behaviours each per-frame phase calls: those whose class lists the
// phase, while live and started, whatever their overrides call.
#include <array>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;

// Counts each phase and, as a subclass often does, calls the base version
// first (which must not take the behaviour out of the frame).
class CallsItsBase : public engine::Behaviour {
  public:
    static constexpr engine::FramePhase frame_phases() {
        return engine::FramePhase::fixed_update | engine::FramePhase::update |
               engine::FramePhase::late_update | engine::FramePhase::gui;
    }
    void fixed_update() override {
        Behaviour::fixed_update();
        ++calls[0];
    }
    void update() override {
        Behaviour::update();
        ++calls[1];
    }
    void late_update() override {
        Behaviour::late_update();
        ++calls[2];
    }
    void on_gui() override {
        Behaviour::on_gui();
        ++calls[3];
    }
    std::array<int, 4> calls{};
};

// A game behaviour's subclass that widens its base's list.
class Base : public engine::Behaviour {
  public:
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override { ++updates; }
    int updates = 0;
};
class Derived : public Base {
  public:
    static constexpr engine::FramePhase frame_phases() {
        return Base::frame_phases() | engine::FramePhase::late_update;
    }
    void update() override {
        Base::update();
        ++own_updates;
    }
    void late_update() override { ++late_updates; }
    int own_updates = 0;
    int late_updates = 0;
};
class Silent : public engine::Behaviour {};

static_assert(engine::detail::declares_update<Derived> && engine::detail::declares_update<Base>);
static_assert(!engine::detail::declares_update<Silent> && !engine::detail::declares_gui<Base>);
static_assert(engine::detail::declares_late_update<Derived> &&
              !engine::detail::declares_late_update<Base>);

using FramePhases = test::EngineFixture;

TEST_F(FramePhases, AnOverrideThatCallsItsBaseKeepsBeingCalled) {
    auto& b = world().create("b").add_component<CallsItsBase>();
    auto& d = world().create("d").add_component<Derived>();
    // 0.02 s frames hold one fixed step each; the first frame starts them.
    frames(6, 0.02);
    EXPECT_THAT(b.calls, ElementsAre(6, 6, 6, 6));
    EXPECT_EQ(d.updates, 6);
    EXPECT_EQ(d.own_updates, 6);
    EXPECT_EQ(d.late_updates, 6);
}

// Logs its updates by name and, when told, switches another behaviour on
// or off from inside its own update.
class Switcher : public engine::Behaviour {
  public:
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    Switcher(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void update() override {
        log_->push_back(name_);
        if (target) {
            target->set_enabled(turn_on);
            target = nullptr;
        }
    }
    Behaviour* target = nullptr;
    bool turn_on = true;

  private:
    std::vector<std::string>* log_;
    std::string name_;
};

// A behaviour that comes or goes during a walk is treated as a walk over
// every behaviour in creation order treats it: one later than the caller is
// called (or not) in this same frame, one earlier waits for the next.
TEST_F(FramePhases, SwitchedDuringTheWalkAsCreationOrderSays) {
    struct Case {
        const char* what;
        std::size_t switcher;  // which of a, b, c switches
        std::size_t target;
        bool turn_on;
        std::vector<std::string> this_frame;
        std::vector<std::string> next_frame;
    };
    const std::vector<Case> cases = {
        {"a later one switched on", 0, 2, true, {"a", "b", "c"}, {"a", "b", "c"}},
        {"an earlier one switched on", 2, 0, true, {"b", "c"}, {"a", "b", "c"}},
        {"a later one switched off", 0, 1, false, {"a", "c"}, {"a", "c"}},
        {"itself switched off", 1, 1, false, {"a", "b", "c"}, {"a", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_engine({});
        std::vector<std::string> log;
        std::vector<Switcher*> s;
        for (const char* name : {"a", "b", "c"}) {
            s.push_back(&world().create(name).add_component<Switcher>(&log, name));
        }
        frames(1);  // all three started
        if (c.turn_on) {
            s[c.target]->set_enabled(false);
        }
        log.clear();
        s[c.switcher]->target = s[c.target];
        s[c.switcher]->turn_on = c.turn_on;
        frames(1);
        EXPECT_EQ(log, c.this_frame);
        log.clear();
        frames(1);
        EXPECT_EQ(log, c.next_frame);
    }
}

// A behaviour made inactive leaves every phase and is called again, from
// where it stood in creation order, once it is back.
TEST_F(FramePhases, InactiveBehavioursAreLeftOutUntilBack) {
    std::vector<std::string> log;
    auto& a = world().create("a");
    a.add_component<Switcher>(&log, "a");
    auto& b = world().create("b");
    b.add_component<Switcher>(&log, "b");
    frames(1);
    a.set_active(false);
    log.clear();
    frames(2);
    EXPECT_THAT(log, ElementsAre("b", "b"));
    a.set_active(true);
    log.clear();
    frames(1);
    EXPECT_THAT(log, ElementsAre("a", "b"));
}

}  // namespace
