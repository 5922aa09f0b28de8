#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class MeshRenderer;
struct GlMesh;

// One frame's meshes, sorted by a key and grouped into batches: each batch
// is the run of items with one key (one mesh, one material's textures and
// switches), drawn with one instanced call, its instances contiguous from
// first_instance. Knows nothing of GL; the mesh is carried, not looked at.
//
// After the first frames it allocates nothing: clear() keeps the capacity.
class DrawList {
  public:
    // Key layout, high bits first, so sorting groups batches and puts the
    // transparent ones last.
    static constexpr std::uint64_t k_transparent = 1ull << 63;
    static constexpr std::uint64_t k_no_shadow = 1ull << 62;
    static constexpr std::uint64_t k_unlit = 1ull << 61;
    static constexpr int k_mesh_shift = 40;  // 20 bits
    static constexpr int k_main_shift = 20;  // 20 bits; the height texture takes the low 20
    static constexpr std::uint32_t k_id_mask = 0xfffffu;

    struct Item {
        std::uint64_t key;
        const MeshRenderer* renderer;
        const GlMesh* mesh;
        std::uint32_t order;   // the order added: equal keys keep it
        std::uint32_t source;  // the caller's own index for the item, carried through
    };
    struct Batch {
        std::uint64_t key;
        const GlMesh* mesh;
        const MeshRenderer* first;
        int first_instance;
        int count;

        bool transparent() const { return (key & k_transparent) != 0; }
        bool casts_shadows() const { return (key & k_no_shadow) == 0; }
        bool unlit() const { return (key & k_unlit) != 0; }
        std::uint32_t main_texture() const { return (key >> k_main_shift) & k_id_mask; }
        std::uint32_t height_texture() const { return key & k_id_mask; }
    };

    // Ids are cut to their low 20 bits; 0 means none.
    static std::uint64_t make_key(bool transparent, bool casts_shadows, bool unlit,
                                  std::uint32_t mesh_id, std::uint32_t main_texture,
                                  std::uint32_t height_texture);

    void reserve(std::size_t items, std::size_t batches);
    void clear();
    void add(std::uint64_t key, const MeshRenderer* renderer, const GlMesh* mesh,
             std::uint32_t source = 0);
    // Sorts the items by key (ties in the order added) and makes the batches.
    void build();

    const std::vector<Item>& items() const { return items_; }
    const std::vector<Batch>& batches() const { return batches_; }

  private:
    std::vector<Item> items_;
    std::vector<Batch> batches_;
};

}  // namespace engine
