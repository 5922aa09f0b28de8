#pragma once

#include <atomic>
#include <cstddef>

// The number of heap allocations so far, kept by the replaced global
// allocators of alloc_counter.h (one file of the executable includes that).
namespace bench {
inline std::atomic<std::size_t> g_allocations{0};
}
