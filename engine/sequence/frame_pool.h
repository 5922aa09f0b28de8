#pragma once

#include <cstddef>

namespace engine {

// Allocator for coroutine frames. Frames come in a few size classes, each a
// free list fed by blocks carved from larger chunks, so starting and ending
// sequences in a running scene does not touch the heap once the pool has
// grown to the scene's needs. Frames larger than the biggest class fall back
// to operator new. Main thread only, like every sequence.
class FramePool {
  public:
    static void* allocate(std::size_t size);
    static void release(void* block, std::size_t size) noexcept;
    // Grows every size class to at least `blocks` free blocks. Called where
    // an allocation is welcome (a scene load), so a sequence a level starts
    // only later (a lift's first rise) meets a block ready for it instead
    // of growing the pool in the middle of play.
    static void keep_spare(std::size_t blocks);
    // Blocks handed out and not yet released; lets tests prove nothing leaks.
    static std::size_t blocks_in_use();
};

}  // namespace engine
