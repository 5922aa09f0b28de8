// The menu scene opens the garage, and the turntable behind the main menu,
// on the vehicle the player chose last while it is still owned.
#include <algorithm>
#include <string>

#include <glm/glm.hpp>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/core/progress_keys.h"
#include "game/core/scene_names.h"
#include "game/menus/vehicle_selection.h"
#include "support/engine_fixture.h"

namespace {

namespace keys = game::keys;

class OpeningVehicle : public test::EngineFixture {
  protected:
    OpeningVehicle() { make_engine({.game_scenes = true}); }
};

TEST_F(OpeningVehicle, TheGarageAndTurntableShowTheChosenOwnedVehicle) {
    struct Case {
        const char* what;
        int vehicle;  // "Vehicle", 1-based; 0 is never chosen
        int owned;    // the 1-based vehicle whose ownership key is 1, or 0
        int shown;    // 0-based index the garage opens on
    };
    const Case cases[] = {
        {"nothing chosen yet", 0, 0, 0},
        {"the third, bought and chosen", 3, 3, 2},
        {"the last, bought and chosen", 7, 7, 6},
        {"chosen but not owned (a lost purchase)", 5, 0, 0},
        {"out of range (a hand-edited save)", 12, 0, 0},
        {"below range", -4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.set_int(keys::Vehicle.name, c.vehicle);
        for (int i = 1; i < 7; ++i) {
            store.set_int(keys::VehicleOwned[static_cast<std::size_t>(i)].name,
                          i == c.owned - 1 ? 1 : 0);
        }
        ASSERT_TRUE(eng->scenes().load_now(game::scenes::Mainmenu));
        const auto garages = world().find_components<game::VehicleSelection>();
        ASSERT_EQ(garages.size(), 1u);
        const game::VehicleSelection& garage = *garages.front();
        EXPECT_EQ(garage.activeObjectIdx, c.shown);
        ASSERT_EQ(garage.vehicles.size(), 7u);
        for (std::size_t i = 0; i < garage.vehicles.size(); ++i) {
            const engine::GameObject* holder = garage.vehicles[i].get();
            ASSERT_NE(holder, nullptr);
            EXPECT_EQ(holder->active_self(), static_cast<int>(i) == c.shown)
                << "turntable holder " << holder->name();
        }
        const engine::Text* price = garage.vehiclepricetxt.get();
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->text,
                  std::to_string(garage.vehicleprice[static_cast<std::size_t>(c.shown)]) + "$");
    }
}

// The lowest world height of every mesh under `object`, by the corners of
// each mesh's unit shape.
float lowest_mesh_point(const engine::GameObject& object) {
    float lowest = 1e9f;
    if (object.get_component<engine::MeshRenderer>() != nullptr) {
        const glm::mat4 m = object.transform().local_to_world();
        for (int c = 0; c < 8; ++c) {
            const glm::vec4 corner{(c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f,
                                   (c & 4) ? 0.5f : -0.5f, 1.0f};
            lowest = std::min(lowest, (m * corner).y);
        }
    }
    for (const engine::GameObject* child : object.children()) {
        lowest = std::min(lowest, lowest_mesh_point(*child));
    }
    return lowest;
}

// Every truck stands on the disc: nothing of it below the disc's top, and
// its lowest part (a tyre) touching it, not floating above.
TEST_F(OpeningVehicle, EveryTruckStandsOnTheTurntable) {
    ASSERT_TRUE(eng->scenes().load_now(game::scenes::Mainmenu));
    const engine::GameObject* disc = world().find("Disc");
    ASSERT_NE(disc, nullptr);
    const glm::vec3 disc_scale = disc->transform().lossy_scale();
    const float disc_top = disc->transform().position().y + 0.5f * disc_scale.y;
    const auto garages = world().find_components<game::VehicleSelection>();
    ASSERT_EQ(garages.size(), 1u);
    for (const auto& holder : garages.front()->vehicles) {
        ASSERT_NE(holder.get(), nullptr);
        SCOPED_TRACE(holder->name());
        ASSERT_GT(holder->child_count(), 0u) << "no model on the turntable";
        EXPECT_NEAR(lowest_mesh_point(*holder), disc_top, 0.01f);
    }
}

}  // namespace
