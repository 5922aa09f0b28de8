/*
 * Packs draw state into 64-bit keys, collects a frame's items and groups them for instanced
 * drawing. Keys from make_key go in through add, and build then sorts the items and cuts the
 * sorted run into batches. Batches index into the sorted items, so they go stale once add or clear
 * is called, until build runs again.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

std::uint64_t DrawList::make_key(bool transparent, bool casts_shadows, bool unlit,
                                 std::uint32_t mesh_id, std::uint32_t main_texture,
                                 std::uint32_t height_texture) {
    std::uint64_t key = 0;
    if (transparent) {
        key |= k_transparent;
    }
    // Stored inverted, so shadow casters sort ahead of non-casters within the same transparency.
    if (!casts_shadows) {
        key |= k_no_shadow;
    }
    if (unlit) {
        key |= k_unlit;
    }
    key |= static_cast<std::uint64_t>(mesh_id & k_id_mask) << k_mesh_shift;
    key |= static_cast<std::uint64_t>(main_texture & k_id_mask) << k_main_shift;
    key |= static_cast<std::uint64_t>(height_texture & k_id_mask);
    return key;
}

void DrawList::reserve(std::size_t items, std::size_t batches) {
    items_.reserve(items);
    batches_.reserve(batches);
}

void DrawList::clear() {
    items_.clear();
    batches_.clear();
}

void DrawList::add(std::uint64_t key, const MeshRenderer* renderer, const GlMesh* mesh,
                   std::uint32_t source) {
    items_.push_back(Item{key, renderer, mesh, static_cast<std::uint32_t>(items_.size()), source});
}

void DrawList::build() {
    // The order added breaks ties, so a frame's instances come out the same
    // way every frame (std::sort alone may shuffle equal keys, and a
    // stable sort would allocate).
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
    batches_.clear();
    // Sorted keys 5, 5, 9 give two batches: first_instance 0 with count 2, then first_instance 2
    // with count 1.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (batches_.empty() || batches_.back().key != items_[i].key) {
            batches_.push_back(
                Batch{items_[i].key, items_[i].mesh, items_[i].renderer, static_cast<int>(i), 0});
        }
        ++batches_.back().count;
    }
}

}  // namespace engine
