#pragma once

#include <cstddef>

namespace engine {

// Where Bullet's heap memory comes from. Bullet allocates whenever a contact
// pair begins (a compound body's per-pair arrays, its manifolds) and frees
// when it ends, so a vehicle that keeps meeting new scenery would allocate
// in steady frames. Freed blocks are kept by size class and handed out
// again; only a size never seen before, or more blocks of one size than
// were ever live at once, reaches the global operator new (where the
// benchmarks count it). Installed before main() runs, so no block ever
// crosses allocators. Internal to engine/physics.
struct BulletAllocator {
    // Points Bullet at it; the physics world's file does this during static
    // initialisation. Calling it again does nothing.
    static bool install();
    // Blocks taken from the global heap so far (tests watch it level off).
    static std::size_t heap_blocks();
};

}  // namespace engine
