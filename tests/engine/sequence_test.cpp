// Timed sequences: waits, stalls at time scale 0, ending with their object,
// and the coroutine-frame pool.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/sequence/frame_pool.h"
#include "support/engine_fixture.h"

namespace {

// Runs coroutines on a behaviour that records each step as text, so the list shows how far a
// sequence got and when. Starting a sequence runs it to its first wait at once, and frames then
// resume it until its body ends or its object is hidden or destroyed. The fixture creates one
// Stepper on first use and hands out the same one afterwards.
struct Stepper : engine::Behaviour {
    std::vector<std::string> steps;
    bool flag = false;

    engine::Sequence after_two_seconds() {
        steps.push_back("begin");
        co_await engine::wait_seconds(2.0);
        steps.push_back("after 2 s");
    }
    engine::Sequence frame_by_frame() {
        for (int i = 0; i < 3; ++i) {
            steps.push_back("frame " + std::to_string(i));
            co_await engine::next_frame();
        }
        steps.push_back("done");
    }
    engine::Sequence hide_self_then_wait() {
        steps.push_back("hiding");
        // Hiding the object does not cut the running step short: the body goes on to its next
        // co_await and the sequence ends there, so the last step is never recorded.
        game_object().set_active(false);
        steps.push_back("still running after hide");
        co_await engine::next_frame();
        steps.push_back("resumed after hide");
    }
    engine::Sequence until_flag() {
        // The predicate reads the flag through this, so a change made between frames is seen when
        // the wait is next tested.
        co_await engine::wait_until([this] { return flag; });
        steps.push_back("flag seen");
    }
    engine::Sequence at_end_of_frame() {
        co_await engine::end_of_frame();
        steps.push_back("end of frame");
    }
};

class Sequences : public test::EngineFixture {
  protected:
    Stepper& stepper() {
        if (!s_) {
            s_ = &world().create("s").add_component<Stepper>();
        }
        return *s_;
    }
    Stepper* s_ = nullptr;
};

TEST_F(Sequences, WaitSecondsCountsGameTimeAndStallsAtTimeScaleZero) {
    Stepper& s = stepper();
    s.start_sequence(s.after_two_seconds());
    ASSERT_EQ(s.steps, std::vector<std::string>{"begin"}) << "runs to its first wait at once";
    frames(60);  // 1 s
    eng->time().time_scale = 0.0;
    frames(600);  // 10 s of real time, no game time
    EXPECT_EQ(s.steps.size(), 1u);
    eng->time().time_scale = 1.0;
    // 60 + 59 frames make 119/60 s, just short of 2 s. Two more make 121, which passes the mark
    // with a frame to spare for rounding.
    frames(59);
    EXPECT_EQ(s.steps.size(), 1u);
    frames(2);
    EXPECT_EQ(s.steps.back(), "after 2 s");
    EXPECT_EQ(world().sequences().running_count(), 0u);
}

TEST_F(Sequences, NextFrameResumesOncePerFrame) {
    Stepper& s = stepper();
    s.start_sequence(s.frame_by_frame());
    EXPECT_EQ(s.steps.size(), 1u);
    frames(1);
    EXPECT_EQ(s.steps.back(), "frame 1");
    // The start recorded "frame 0" and the first frame "frame 1"; these two record "frame 2" and
    // then "done", once the loop has ended.
    frames(2);
    EXPECT_EQ(s.steps.back(), "done");
}

TEST_F(Sequences, StepThatHidesItsObjectCompletesAndTheSequenceEndsThere) {
    Stepper& s = stepper();
    frames(1);
    s.start_sequence(s.hide_self_then_wait());
    EXPECT_EQ(s.steps, (std::vector<std::string>{"hiding", "still running after hide"}));
    EXPECT_EQ(world().sequences().running_count(), 0u);
    // Showing the object again must not revive the sequence, so the count stays at two steps.
    s.game_object().set_active(true);
    frames(3);
    EXPECT_EQ(s.steps.size(), 2u) << "a hidden object's sequence never resumes";
}

TEST_F(Sequences, DestroyingTheOwnerEndsItsSequences) {
    Stepper& s = stepper();
    s.start_sequence(s.after_two_seconds());
    // Taken after the start, so it includes this sequence's own block and must fall once that is
    // released.
    const auto blocks = engine::FramePool::blocks_in_use();
    world().destroy(s.game_object());
    // 200 frames are more than the 2 s wait, so a sequence that had outlived its owner would have
    // come due by now.
    frames(200);
    EXPECT_EQ(world().sequences().running_count(), 0u);
    EXPECT_LT(engine::FramePool::blocks_in_use(), blocks) << "the coroutine frame went back";
}

TEST_F(Sequences, PredicateAndEndOfFrameWaits) {
    Stepper& s = stepper();
    s.start_sequence(s.until_flag());
    s.start_sequence(s.at_end_of_frame());
    // The end-of-frame wait finishes once, while the other sequence stays waiting through all
    // three frames because the flag is still false.
    frames(3);
    EXPECT_EQ(s.steps, std::vector<std::string>{"end of frame"});
    s.flag = true;
    frames(1);
    EXPECT_EQ(s.steps.back(), "flag seen");
}

TEST_F(Sequences, HiddenObjectCannotStartASequence) {
    Stepper& s = stepper();
    s.game_object().set_active(false);
    // Calling the coroutine only creates it. Its body records "begin" before any wait, so an empty
    // list proves that it never ran.
    s.start_sequence(s.after_two_seconds());
    EXPECT_TRUE(s.steps.empty());
    EXPECT_EQ(world().sequences().running_count(), 0u);
}

}  // namespace
