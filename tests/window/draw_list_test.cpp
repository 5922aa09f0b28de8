// The renderer's GL-free parts: the draw list that sorts and batches a
// frame's meshes, and the registry render components keep themselves in.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_registry.h"

namespace {

using engine::DrawList;

// Stand-ins: the list carries its renderers and meshes without looking at them.
const engine::MeshRenderer* renderer(int i) {
    // Static, so an address stays the same from call to call; i must be 0 to 63. Slots lie one
    // byte apart, which a later test uses to turn a renderer pointer back into its number.
    static std::array<char, 64> slots{};
    return reinterpret_cast<const engine::MeshRenderer*>(&slots[static_cast<std::size_t>(i)]);
}
const engine::GlMesh* mesh(int i) {
    static std::array<char, 64> slots{};
    return reinterpret_cast<const engine::GlMesh*>(&slots[static_cast<std::size_t>(i)]);
}

TEST(DrawList, EqualKeysBecomeOneBatchWithContiguousInstancesInTheOrderAdded) {
    DrawList list;
    const auto box = DrawList::make_key(false, true, false, 1, 0, 0);
    const auto sphere = DrawList::make_key(false, true, false, 2, 0, 0);
    // Shares mesh id 1 with box and differs only in the first argument, so the transparent switch
    // alone has to keep the two apart.
    const auto glass = DrawList::make_key(true, true, false, 1, 0, 0);
    // Glass goes in first yet must come out last, and boxes and spheres are interleaved, so
    // batches in the order added would fail.
    list.add(glass, renderer(0), mesh(1));
    list.add(sphere, renderer(1), mesh(2));
    list.add(box, renderer(2), mesh(1));
    list.add(sphere, renderer(3), mesh(2));
    list.add(box, renderer(4), mesh(1));
    list.add(box, renderer(5), mesh(1));
    list.build();

    const auto& b = list.batches();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].key, box);
    EXPECT_EQ(b[1].key, sphere);
    EXPECT_EQ(b[2].key, glass) << "transparent batches come last";
    EXPECT_TRUE(b[2].transparent());
    EXPECT_EQ(b[0].count, 3);
    EXPECT_EQ(b[1].count, 2);
    EXPECT_EQ(b[2].count, 1);
    // Running total of the counts: batches of 3, 2 and 1 must start at 0, 3 and 5 and end at 6,
    // the number of adds, with no gap or overlap.
    int next = 0;
    for (const auto& batch : b) {
        EXPECT_EQ(batch.first_instance, next) << "instances follow one another";
        next += batch.count;
        EXPECT_EQ(batch.first,
                  list.items()[static_cast<std::size_t>(batch.first_instance)].renderer);
    }
    EXPECT_EQ(next, 6);
    // Within a batch, the order added, every frame alike.
    const auto& items = list.items();
    // Boxes were added third, fifth and sixth, so renderers 2, 4 and 5 fill items 0 to 2; the
    // spheres, 1 and 3, follow.
    EXPECT_EQ(items[0].renderer, renderer(2));
    EXPECT_EQ(items[1].renderer, renderer(4));
    EXPECT_EQ(items[2].renderer, renderer(5));
    EXPECT_EQ(items[3].renderer, renderer(1));
    EXPECT_EQ(items[4].renderer, renderer(3));
    EXPECT_EQ(b[1].mesh, mesh(2));
}

TEST(DrawList, KeysSeparateWhatMustBeDrawnApartAndReadBack) {
    struct Case {
        bool transparent, shadows, unlit;
        std::uint32_t mesh, main, height;
    };
    // Rows two to six each change one field of the first row; the last sets every bit of the three
    // 20-bit ids, so an id leaking into its neighbour has the widest values to show it.
    const std::vector<Case> cases = {
        {false, true, false, 1, 0, 0},
        {false, false, false, 1, 0, 0},
        {false, true, true, 1, 0, 0},
        {false, true, false, 1, 7, 0},
        {false, true, false, 1, 0, 9},
        {true, true, false, 1, 0, 0},
        {false, true, false, 0xfffff, 0xfffff, 0xfffff},
    };
    DrawList list;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The renderer carries the case number through the sort, and one mesh serves every case,
        // so only the key can split the batches.
        list.add(DrawList::make_key(c.transparent, c.shadows, c.unlit, c.mesh, c.main, c.height),
                 renderer(static_cast<int>(i)), mesh(0));
    }
    list.build();
    ASSERT_EQ(list.batches().size(), cases.size()) << "no two cases share a batch";
    for (const auto& batch : list.batches()) {
        // Batches need not come out in case order; the byte distance from renderer(0) gives the
        // case back, so renderer(4) yields 4.
        const std::size_t i = static_cast<std::size_t>(reinterpret_cast<const char*>(batch.first) -
                                                       reinterpret_cast<const char*>(renderer(0)));
        const Case& c = cases[i];
        EXPECT_EQ(batch.transparent(), c.transparent) << i;
        EXPECT_EQ(batch.casts_shadows(), c.shadows) << i;
        EXPECT_EQ(batch.unlit(), c.unlit) << i;
        EXPECT_EQ(batch.main_texture(), c.main) << i;
        EXPECT_EQ(batch.height_texture(), c.height) << i;
    }
    // Ids past 20 bits are cut, never spilled into the switches above them.
    const auto wide = DrawList::make_key(false, true, false, 0x1fffff, 0, 0);
    // 0x1fffff has 21 bits set, one too many. The key asks for opaque, shadowed and lit, so a
    // switch found set could only come from the id.
    EXPECT_EQ(wide & (DrawList::k_transparent | DrawList::k_no_shadow | DrawList::k_unlit), 0u);

    list.clear();
    list.build();
    EXPECT_TRUE(list.batches().empty());
    EXPECT_TRUE(list.items().empty());
}

TEST(RenderRegistry, ComponentsAreListedWhileActiveAndEnabledOnly) {
    auto world = std::make_unique<engine::World>();
    auto& a = world->create("A");
    auto& mesh_a = a.add_component<engine::MeshRenderer>();
    auto& cam = a.add_component<engine::Camera>();
    auto& b = world->create("B");
    auto& mesh_b = b.add_component<engine::MeshRenderer>();
    auto& sun = b.add_component<engine::Light>();
    auto& env = world->create("Env").add_component<engine::Environment>();
    auto& c = world->create("C");
    auto& mesh_c = c.add_component<engine::MeshRenderer>();

    const engine::RenderRegistry* r = engine::RenderRegistry::find(world.get());
    ASSERT_NE(r, nullptr);
    // Compares addresses only, so it can still be asked about mesh_c once that component is
    // destroyed.
    auto has = [&](const engine::MeshRenderer* m) {
        for (auto* x : r->meshes()) {
            if (x == m) {
                return true;
            }
        }
        return false;
    };
    EXPECT_EQ(r->meshes().size(), 3u);
    EXPECT_EQ(r->cameras().size(), 1u);
    EXPECT_EQ(r->lights().size(), 1u);
    EXPECT_EQ(r->environments().front(), &env);

    // Disabled, or its object inactive: out. Enabled again: back, once.
    mesh_a.set_enabled(false);
    EXPECT_FALSE(has(&mesh_a));
    EXPECT_TRUE(has(&mesh_b));
    EXPECT_TRUE(has(&mesh_c));
    // Takes out B's mesh and light together, though neither component was disabled itself.
    b.set_active(false);
    EXPECT_FALSE(has(&mesh_b));
    EXPECT_TRUE(r->lights().empty());
    mesh_a.set_enabled(true);
    b.set_active(true);
    // The size catches a component listed twice, which the has calls below would miss.
    EXPECT_EQ(r->meshes().size(), 3u);
    EXPECT_TRUE(has(&mesh_a) && has(&mesh_b) && has(&mesh_c));
    EXPECT_EQ(r->lights().front(), &sun);
    EXPECT_EQ(r->cameras().front(), &cam);

    // Destroyed: out; with every render component gone, so is the registry.
    world->destroy(c);
    world->flush_destroyed();
    EXPECT_FALSE(has(&mesh_c));
    EXPECT_EQ(r->meshes().size(), 2u);
    // The registry goes with its last component, so r must not be used after this; the check asks
    // the world's registry afresh.
    world->destroy_all();
    EXPECT_EQ(engine::RenderRegistry::find(world.get()), nullptr);
}

}  // namespace
