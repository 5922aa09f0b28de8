// Bullet's blocks are recycled: once a pattern of allocations has run, running
// it again takes nothing new from the heap, and every block keeps its bytes
// apart from the others whatever its size.
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/bullet_allocator.h"

namespace {

// Sizes Bullet asks for, from a pair's few bytes to a large tree.
constexpr std::size_t k_sizes[] = {1, 24, 33, 100, 640, 4000, 16384, 70000};

std::vector<void*> allocate_all(unsigned char fill) {
    std::vector<void*> blocks;
    for (std::size_t size : k_sizes) {
        void* b = btAlignedAlloc(size, 16);
        EXPECT_NE(b, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u) << "size " << size;
        std::memset(b, fill, size);
        blocks.push_back(b);
    }
    return blocks;
}

TEST(BulletAllocator, FreedBlocksAreHandedOutAgainAndKeepTheirBytesApart) {
    ASSERT_TRUE(engine::BulletAllocator::install());
    const std::vector<void*> first = allocate_all(0xab);
    for (std::size_t i = 0; i < first.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(first[i]);
        for (std::size_t j = 0; j < k_sizes[i]; ++j) {
            ASSERT_EQ(bytes[j], 0xab) << "block " << i << " was written by another";
        }
    }
    for (void* b : first) {
        btAlignedFree(b);
    }
    const std::size_t taken = engine::BulletAllocator::heap_blocks();
    for (int round = 0; round < 3; ++round) {
        const std::vector<void*> again = allocate_all(static_cast<unsigned char>(round));
        for (void* b : again) {
            btAlignedFree(b);
        }
    }
#if defined(__SANITIZE_ADDRESS__)
    // Every block goes to the heap here, so the sanitizer sees each one.
    EXPECT_GT(engine::BulletAllocator::heap_blocks(), taken);
#else
    // Only the two blocks too large to keep come from the heap each round.
    EXPECT_EQ(engine::BulletAllocator::heap_blocks(), taken + 3 * 2);
#endif
    btAlignedFree(nullptr);  // as free(nullptr): nothing happens
}

}  // namespace
