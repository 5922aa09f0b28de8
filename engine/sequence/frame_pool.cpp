/*
 * Hands out coroutine-frame memory from free lists, one for each size class, all held in one
 * function-local static. A request takes the head of its class's list, carving a new chunk first
 * when the list is empty, and a release pushes the block back on the front. Chunks are freed only
 * when that static is destroyed, so the pool never shrinks before then.
 */
#include "engine/sequence/frame_pool.h"

#include <array>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr std::array<std::size_t, 6> k_class_sizes{128, 256, 512, 1024, 2048, 4096};
constexpr std::size_t k_blocks_per_chunk = 32;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, k_class_sizes.size()> free{};
    std::vector<void*> chunks;
    std::size_t in_use = 0;

    ~Pools() {
        for (void* c : chunks) {
            ::operator delete(c);
        }
    }
};

Pools& pools() {
    static Pools p;
    return p;
}

// Picks the smallest class that fits: 300 bytes gives index 2 (512), exactly 512 also gives 2, and
// 5000 gives -1, which sends the caller to operator new.
int class_of(std::size_t size) {
    for (std::size_t i = 0; i < k_class_sizes.size(); ++i) {
        if (size <= k_class_sizes[i]) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void grow(Pools& p, int cls) {
    const std::size_t block = k_class_sizes[static_cast<std::size_t>(cls)];
    auto* chunk = static_cast<unsigned char*>(::operator new(block* k_blocks_per_chunk));
    p.chunks.push_back(chunk);
    for (std::size_t i = 0; i < k_blocks_per_chunk; ++i) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * block);
        b->next = p.free[static_cast<std::size_t>(cls)];
        p.free[static_cast<std::size_t>(cls)] = b;
    }
}

}  // namespace

void* FramePool::allocate(std::size_t size) {
    Pools& p = pools();
    const int cls = class_of(size);
    ++p.in_use;
    if (cls < 0) {
        return ::operator new(size);
    }
    auto& head = p.free[static_cast<std::size_t>(cls)];
    if (!head) {
        grow(p, cls);
    }
    FreeBlock* b = head;
    head = b->next;
    return b;
}

void FramePool::release(void* block, std::size_t size) noexcept {
    Pools& p = pools();
    --p.in_use;
    // The class is worked out again from the size, so a caller must pass the size it allocated
    // with, or the block joins the wrong list.
    const int cls = class_of(size);
    if (cls < 0) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = p.free[static_cast<std::size_t>(cls)];
    p.free[static_cast<std::size_t>(cls)] = b;
}

void FramePool::keep_spare(std::size_t blocks) {
    Pools& p = pools();
    for (std::size_t cls = 0; cls < k_class_sizes.size(); ++cls) {
        std::size_t free = 0;
        for (const FreeBlock* b = p.free[cls]; b && free < blocks; b = b->next) {
            ++free;
        }
        // Grows by whole chunks: with 5 free and 40 wanted the count goes 5, 37, 69, so two chunks
        // are added.
        for (; free < blocks; free += k_blocks_per_chunk) {
            grow(p, static_cast<int>(cls));
        }
    }
    // The list of chunks itself must not grow in play either.
    p.chunks.reserve(p.chunks.size() + k_class_sizes.size());
}

std::size_t FramePool::blocks_in_use() {
    return pools().in_use;
}

}  // namespace engine
