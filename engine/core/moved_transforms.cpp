#include "engine/core/moved_transforms.h"

#include "engine/core/check.h"
#include "engine/core/transform.h"

namespace engine {

MovedTransforms::~MovedTransforms() {
    // A watch outliving its list would file itself into freed memory.
    GM_CHECK(watches_ == 0, "a moved-transforms list died before the watches filed in it");
}

void MovedTransforms::file(TransformWatch& w) {
    w.filed_ = TransformWatch::Filed::queued;
    w.filed_at_ = queue_.size();
    queue_.push_back(&w);
    ++filed_;
}

void MovedTransforms::unfile(TransformWatch& w) {
    if (w.filed_ == TransformWatch::Filed::queued) {
        queue_[w.filed_at_] = nullptr;
        --filed_;
    } else if (w.filed_ == TransformWatch::Filed::taking) {
        taking_[w.filed_at_] = nullptr;
    }
    w.filed_ = TransformWatch::Filed::no;
}

void MovedTransforms::make_room() {
    // Each started watch is filed at most once between takes; the stopped
    // ones leave holes that the next take clears.
    const std::size_t room = queue_.size() + watches_;
    queue_.reserve(room);
    taking_.reserve(room);
}

void MovedTransforms::reserve(std::size_t watches) {
    queue_.reserve(watches);
    taking_.reserve(watches);
}

void MovedTransforms::begin_take() {
    // The two keep the same room, so swapping them never allocates.
    taking_.swap(queue_);
    queue_.clear();
    filed_ = 0;
    for (TransformWatch* w : taking_) {
        if (w) {
            w->filed_ = TransformWatch::Filed::taking;
        }
    }
}

void MovedTransforms::hand_over(TransformWatch& w) {
    w.filed_ = TransformWatch::Filed::no;
    // Current from here on, the transform tells this watch of its next move.
    static_cast<void>(w.transform_->revision());
}

}  // namespace engine
