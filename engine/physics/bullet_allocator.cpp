#include "engine/physics/bullet_allocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <new>

namespace engine {

namespace {

// Size classes: powers of two from 32 bytes to 16 KiB; a larger block is
// taken from and given back to the heap each time.
constexpr std::size_t k_smallest_class = 32;
constexpr std::size_t k_class_count = 10;
// Each block starts with its class (or the large marker), keeping the
// caller's part aligned for anything Bullet stores.
constexpr std::size_t k_header = alignof(std::max_align_t);
constexpr std::uint32_t k_large = 0xffffffffu;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex lock;
    std::array<FreeBlock*, k_class_count> free{};
    std::size_t heap_blocks = 0;
};

Pools& pools() {
    static Pools p;
    return p;
}

std::size_t class_size(std::size_t cls) {
    return k_smallest_class << cls;
}

std::uint32_t class_of(std::size_t size) {
    for (std::size_t cls = 0; cls < k_class_count; ++cls) {
        if (size <= class_size(cls)) {
            return static_cast<std::uint32_t>(cls);
        }
    }
    return k_large;
}

// Under the address sanitizer every block goes to the heap and back, so a
// use after free of a Bullet object is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool k_pooled = false;
#else
constexpr bool k_pooled = true;
#endif

void* allocate(std::size_t size) {
    const std::uint32_t cls = k_pooled ? class_of(size) : k_large;
    Pools& p = pools();
    unsigned char* block = nullptr;
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        if (cls != k_large && p.free[cls]) {
            FreeBlock* b = p.free[cls];
            p.free[cls] = b->next;
            block = reinterpret_cast<unsigned char*>(b);
        } else {
            ++p.heap_blocks;
        }
    }
    if (!block) {
        const std::size_t bytes = k_header + (cls == k_large ? size : class_size(cls));
        block = static_cast<unsigned char*>(::operator new(bytes));
    }
    *reinterpret_cast<std::uint32_t*>(block) = cls;
    return block + k_header;
}

void release(void* memory) {
    if (!memory) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(memory) - k_header;
    const std::uint32_t cls = *reinterpret_cast<std::uint32_t*>(block);
    if (cls == k_large) {
        ::operator delete(block);
        return;
    }
    Pools& p = pools();
    const std::lock_guard<std::mutex> hold(p.lock);
    auto* b = reinterpret_cast<FreeBlock*>(block);
    b->next = p.free[cls];
    p.free[cls] = b;
}

// Blocks set aside at start, per class from 32 bytes up: a vehicle meeting
// more scenery at once than ever before then still finds its per-pair
// arrays here (a compound body's child list is 0.5 to 1 KiB, a pair's
// pieces about 100 bytes). A drive of night level 15 holds more than 64
// of the 1 KiB blocks at once, so that class keeps 128; the larger
// classes a few each. About 460 KiB in all.
constexpr std::array<std::size_t, k_class_count> k_prefilled_blocks{256, 256, 256, 256, 128,
                                                                    128, 16,  8,   4,   2};

void prefill() {
    if (!k_pooled) {
        return;
    }
    Pools& p = pools();
    for (std::size_t cls = 0; cls < k_prefilled_blocks.size(); ++cls) {
        for (std::size_t i = 0; i < k_prefilled_blocks[cls]; ++i) {
            auto* b = static_cast<FreeBlock*>(::operator new(k_header + class_size(cls)));
            b->next = p.free[cls];
            p.free[cls] = b;
            ++p.heap_blocks;
        }
    }
}

}  // namespace

bool BulletAllocator::install() {
    static const bool installed = [] {
        prefill();
        btAlignedAllocSetCustom(allocate, release);
        return true;
    }();
    return installed;
}

std::size_t BulletAllocator::heap_blocks() {
    Pools& p = pools();
    const std::lock_guard<std::mutex> hold(p.lock);
    return p.heap_blocks;
}

}  // namespace engine
