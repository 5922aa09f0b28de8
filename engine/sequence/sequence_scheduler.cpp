/*
 * Starts coroutines, parks each at its wait and resumes it in one of two passes per frame. start()
 * runs the first step at once; later steps come from resume_frame_waits() or
 * resume_end_of_frame(), and both go through step() and after_resume(), which stamps the new wait
 * or destroys the finished frame. Entries are addressed by index and only marked when cancelled,
 * because running code may start or cancel sequences; compact() erases them once passes_ is back
 * to zero.
 */
#include "engine/sequence/sequence_scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"

namespace engine {

namespace {
constexpr std::size_t k_initial_capacity = 2048;
}

SequenceScheduler::SequenceScheduler() {
    entries_.reserve(k_initial_capacity);
}

SequenceScheduler::~SequenceScheduler() {
    cancel_all();
}

std::uint64_t SequenceScheduler::frame() const {
    // Without a clock this stays 0, so the suspend_frame test in resume_frame_waits() holds back
    // every entry.
    return time_ ? time_->frame_count : 0;
}
double SequenceScheduler::now() const {
    return time_ ? time_->time : 0.0;
}

void SequenceScheduler::start(Behaviour& owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    if (!h) {
        return;
    }
    // Stored before the first step so that code in that step can already cancel it through its
    // owner.
    entries_.push_back(Entry{h, &owner, false});
    step(entries_.size() - 1);
    if (passes_ == 0) {
        compact();
    }
}

void SequenceScheduler::step(std::size_t index) {
    Sequence::Handle h = entries_[index].handle;
    auto& p = h.promise();
    // Cleared so a suspension that sets no wait kind is resumed by the next frame's pass, like
    // next_frame.
    p.wait = Sequence::Wait::none;
    p.running = true;
    // Counted as a pass so a sequence started inside this step cannot compact
    // the entry list under our index; entries_ may grow, the index stays valid.
    ++passes_;
    h.resume();
    --passes_;
    p.running = false;
    after_resume(index);
}

void SequenceScheduler::after_resume(std::size_t index) {
    // Looked up only now, since the resumed code may have grown entries_ and moved its elements.
    Entry& e = entries_[index];
    auto& p = e.handle.promise();
    if (e.cancelled || e.handle.done()) {
        e.handle.destroy();
        e.handle = {};
        e.cancelled = true;
        return;
    }
    p.suspend_frame = frame();
    p.suspend_tick = tick_;
    if (p.wait == Sequence::Wait::seconds) {
        // A 2.0 second wait begun at game time 10.0 wakes in the first frame pass where now() is
        // at least 12.0.
        p.wake_time = now() + p.seconds;
    }
}

void SequenceScheduler::resume_frame_waits() {
    ++tick_;
    ++passes_;
    const std::uint64_t this_frame = frame();
    // Sequences started during this pass are not resumed by it: they ran
    // their first step already.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.cancelled || !e.handle) {
            continue;
        }
        const auto& p = e.handle.promise();
        // A wait begun in frame 7 is skipped while the count is 7 and first considered at 8.
        if (p.suspend_frame >= this_frame) {
            continue;
        }
        bool ready = false;
        switch (p.wait) {
            case Sequence::Wait::next_frame:
            case Sequence::Wait::none:
                ready = true;
                break;
            case Sequence::Wait::seconds:
                ready = now() >= p.wake_time;
                break;
            case Sequence::Wait::predicate:
                ready = p.predicate(p.predicate_context);
                break;
            case Sequence::Wait::end_of_frame:
                break;
        }
        if (ready) {
            step(i);
        }
    }
    --passes_;
    compact();
}

void SequenceScheduler::resume_end_of_frame() {
    ++tick_;
    ++passes_;
    const std::uint64_t pass_tick = tick_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.cancelled || !e.handle) {
            continue;
        }
        const auto& p = e.handle.promise();
        // A wait begun after the frame pass at tick 5 is resumed by this pass at tick 6; one begun
        // during this pass carries 6 and is left for the next.
        if (p.wait == Sequence::Wait::end_of_frame && p.suspend_tick < pass_tick) {
            step(i);
        }
    }
    --passes_;
    compact();
}

void SequenceScheduler::cancel(Entry& e) {
    if (e.cancelled) {
        return;
    }
    // Set before destroy(), which runs the destructors of the coroutine's locals: a nested cancel
    // of this entry then returns early.
    e.cancelled = true;
    // A frame is never destroyed while it runs: a step that cancels its own
    // sequence is destroyed by step() once it reaches its next wait.
    if (e.handle && !e.handle.promise().running) {
        e.handle.destroy();
        e.handle = {};
    }
}

void SequenceScheduler::cancel_owned_by(const Behaviour& owner) {
    for (Entry& e : entries_) {
        if (e.owner == &owner) {
            cancel(e);
        }
    }
}

void SequenceScheduler::cancel_owned_by(const GameObject& object) {
    for (Entry& e : entries_) {
        // The flag is tested first so that the owner of a cancelled entry, which may be gone by
        // then, is not dereferenced.
        if (!e.cancelled && &e.owner->game_object() == &object) {
            cancel(e);
        }
    }
}

void SequenceScheduler::cancel_all() {
    for (Entry& e : entries_) {
        cancel(e);
    }
    compact();
}

void SequenceScheduler::compact() {
    if (passes_ > 0) {
        return;
    }
    // A cancelled sequence that is still running keeps its handle, and so its entry, until
    // after_resume() destroys it.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.cancelled && !e.handle; }),
                   entries_.end());
}

std::size_t SequenceScheduler::running_count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return !e.cancelled; }));
}

}  // namespace engine
