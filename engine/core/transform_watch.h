#pragma once

#include <cstddef>

namespace engine {

class MovedTransforms;
class Transform;

// One observer's interest in one transform: while started, a move of the
// transform or of anything above it (a write, a new parent) files this
// watch in its `MovedTransforms`. Owned by the observer, beside what it
// keeps of the transform; `owner` is that observer's record, so what is
// handed over can be told apart without a search.
//
// Stopping (or destroying) the watch takes it off the transform and out of
// the list. A transform that dies first stops its watches, so `transform()`
// of a stopped watch is null.
class TransformWatch {
  public:
    explicit TransformWatch(void* owner = nullptr) : owner_(owner) {}
    ~TransformWatch() { stop(); }
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    // Watches the transform, filed in list; filed at once, so the first
    // take hands it over (the observer reads the placement it starts from).
    // Watching another transform or list stops the old watch first.
    void start(const Transform& transform, MovedTransforms& list);
    void stop();

    bool started() const { return transform_ != nullptr; }
    const Transform* transform() const { return transform_; }
    void* owner() const { return owner_; }

  private:
    friend class MovedTransforms;
    friend class Transform;

    // The transform moved: file the watch unless it is filed already.
    void moved();

    // Where it waits: not at all, in the list's queue, or among those being
    // handed over (at filed_at_ in either).
    enum class Filed : unsigned char { no, queued, taking };

    void* owner_;
    const Transform* transform_ = nullptr;
    MovedTransforms* list_ = nullptr;
    TransformWatch* next_ = nullptr;  // the transform's next watch
    std::size_t filed_at_ = 0;
    Filed filed_ = Filed::no;
};

}  // namespace engine
