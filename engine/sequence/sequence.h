#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/sequence/frame_pool.h"

namespace engine {

// A timed sequence: a coroutine a behaviour starts with start_sequence().
//
//   Sequence Door::open_later() {
//       co_await wait_seconds(2.0);   // game time: stalls at time scale 0
//       open();
//   }
//
// Waits: wait_seconds (game seconds), next_frame, end_of_frame and
// wait_until(predicate), the predicate checked once a frame. Frames resume
// their sequences in two places of the frame (see Engine::run_frame): after
// update() for frame, second and predicate waits, and at the end of the
// frame for end_of_frame. A wait begun during a frame never completes in
// that same frame's resume pass, except end_of_frame.
class Sequence {
  public:
    enum class Wait : std::uint8_t { none, seconds, next_frame, end_of_frame, predicate };

    struct promise_type {
        Wait wait = Wait::none;
        double seconds = 0.0;    // requested duration, turned into wake_time at suspension
        double wake_time = 0.0;  // game time at which a seconds wait ends
        bool (*predicate)(void*) = nullptr;
        void* predicate_context = nullptr;
        std::uint64_t suspend_frame = 0;
        std::uint64_t suspend_tick = 0;
        bool running = false;

        static void* operator new(std::size_t size) { return FramePool::allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept {
            FramePool::release(p, size);
        }

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Frame code throws nothing; an escaping exception is a programmer error.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    // Hands the coroutine to the scheduler, which destroys it from then on.
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

  private:
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

namespace detail {
struct SimpleWait {
    Sequence::Wait kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

template <class Pred>
struct PredicateWait {
    Pred pred;
    bool await_ready() { return pred(); }
    void await_suspend(Sequence::Handle h) noexcept {
        h.promise().wait = Sequence::Wait::predicate;
        h.promise().predicate = [](void* self) {
            return static_cast<PredicateWait*>(self)->pred();
        };
        h.promise().predicate_context = this;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::SimpleWait wait_seconds(double seconds) {
    return {Sequence::Wait::seconds, seconds};
}
inline detail::SimpleWait next_frame() {
    return {Sequence::Wait::next_frame, 0.0};
}
inline detail::SimpleWait end_of_frame() {
    return {Sequence::Wait::end_of_frame, 0.0};
}
// The predicate is stored in the coroutine frame, so capturing costs no allocation.
template <class Pred>
detail::PredicateWait<Pred> wait_until(Pred pred) {
    return {std::move(pred)};
}

}  // namespace engine
