#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/sequence/sequence.h"

namespace engine {

class Behaviour;
class GameObject;
struct Time;

// Owns every running sequence and resumes them at the frame's two resume
// points. Entries are kept in start order; cancelled or finished entries are
// compacted after each pass, so no per-frame allocation happens once the
// entry list has grown to the scene's needs.
class SequenceScheduler {
  public:
    SequenceScheduler();
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    void set_clock(const Time* time) { time_ = time; }

    // Runs the sequence until its first wait and keeps it if it did not finish.
    void start(Behaviour& owner, Sequence sequence);
    // Resume pass after update(): frame, seconds and predicate waits.
    void resume_frame_waits();
    // Resume pass at the end of the frame.
    void resume_end_of_frame();

    void cancel_owned_by(const Behaviour& owner);
    void cancel_owned_by(const GameObject& object);
    void cancel_all();

    std::size_t running_count() const;

  private:
    struct Entry {
        Sequence::Handle handle;
        Behaviour* owner;
        bool cancelled;
    };

    void step(std::size_t index);
    void after_resume(std::size_t index);
    void cancel(Entry& e);
    void compact();
    std::uint64_t frame() const;
    double now() const;

    std::vector<Entry> entries_;
    const Time* time_ = nullptr;
    std::uint64_t tick_ = 0;
    int passes_ = 0;  // > 0 while a resume pass runs; compaction waits for it
};

}  // namespace engine
