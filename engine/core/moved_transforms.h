#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/transform_watch.h"

namespace engine {

// The transforms an observer watches that moved since it last looked.
//
// Someone who keeps a copy of many world placements (the physics world for
// its static colliders, the recovery for the checkpoints ahead) would
// otherwise ask every one of them each step whether it moved, though nearly
// all are scenery nobody moves. Instead each keeps a `TransformWatch` on the
// transform, filed in one of these; a transform that moves (itself or
// anything above it) files its watches here, once until they are taken, and
// `take` hands over only those.
//
// Taking brings each watched transform's world matrix up to date before it
// is handed over: a transform whose matrix is current tells its watches of
// the next move at once (one that is already stale would not hear of a
// move above it), so no move between two looks is missed.
//
// Filing never allocates: the list holds room for every watch filed in it
// (room is made when a watch is started, outside the steady frames). For
// the main thread only, as transforms are.
class MovedTransforms {
  public:
    MovedTransforms() = default;
    ~MovedTransforms();
    MovedTransforms(const MovedTransforms&) = delete;
    MovedTransforms& operator=(const MovedTransforms&) = delete;

    bool empty() const { return filed_ == 0; }
    std::size_t watch_count() const { return watches_; }
    // Makes room for this many watches now, so that starting them later (in
    // a level's frames) does not allocate.
    void reserve(std::size_t watches);

    // Calls visit(TransformWatch&) for each watch whose transform moved
    // since the last take (or that was just started), in the order they
    // were filed, and forgets them. A watch stopped or filed again during
    // the visit is handled as it would be at any other time: a move during
    // the visit files the watch anew for the next take.
    template <typename Visit>
    void take(Visit&& visit) {
        if (filed_ == 0) {
            return;
        }
        begin_take();
        for (std::size_t i = 0; i < taking_.size(); ++i) {
            TransformWatch* w = taking_[i];
            if (w) {
                hand_over(*w);
                visit(*w);
            }
        }
        taking_.clear();
    }

  private:
    friend class TransformWatch;

    void file(TransformWatch& w);
    void unfile(TransformWatch& w);
    void make_room();
    // Moves the queue over to taking_, each watch marked as being taken.
    void begin_take();
    // Unmarks a watch taken from the queue and brings its transform's
    // matrix up to date.
    static void hand_over(TransformWatch& w);

    std::vector<TransformWatch*> queue_;   // filed since the last take; null where one stopped
    std::vector<TransformWatch*> taking_;  // the ones being handed over now
    std::size_t filed_ = 0;                // live entries in queue_
    std::size_t watches_ = 0;              // started watches filed here
};

}  // namespace engine
