/*
 * Links a watch into its transform's chain and its list, undoes both on stop, and files it on a
 * move unless already filed.
 */
#include "engine/core/transform_watch.h"

#include "engine/core/moved_transforms.h"
#include "engine/core/transform.h"

namespace engine {

void TransformWatch::start(const Transform& transform, MovedTransforms& list) {
    stop();
    transform_ = &transform;
    list_ = &list;
    next_ = transform.watches_;
    transform.watches_ = this;
    ++list.watches_;
    // Sized after counting this watch and before filing it, so the list has a place for it.
    list.make_room();
    list.file(*this);
}

void TransformWatch::stop() {
    if (!transform_) {
        return;
    }
    for (TransformWatch** link = &transform_->watches_; *link; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
    list_->unfile(*this);
    --list_->watches_;
    transform_ = nullptr;
    list_ = nullptr;
    next_ = nullptr;
}

void TransformWatch::moved() {
    if (filed_ == Filed::no) {
        list_->file(*this);
    }
}

}  // namespace engine
