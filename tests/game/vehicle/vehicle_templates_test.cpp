// The seven vehicles' templates as the garage and the gameplay scenes load
// them by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "content/vehicles/vehicle_catalogue.h"
#include "engine/core/player_avatar.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/store/memory_store.h"
#include "game/vehicle/offroad_car_controller.h"
#include "support/game_parts.h"

using game::OffroadCarController;

namespace {

// Creates every catalogue entry by template name, once as a drivable vehicle and once as a model,
// and checks which components each carries. The fixture joins a store, a scene catalogue and the
// game's templates and classes into one engine, and the tests work through its resources and
// world. Component searches cover the whole world, so each pass destroys what it made and flushes
// before the next begins.
class VehicleTemplates : public ::testing::Test {
  protected:
    VehicleTemplates() {
        // The configuration takes addresses of fixture members, which exist by now because members
        // are constructed before this body runs.
        engine::Engine::Config c;
        c.store = &store;
        c.scenes = &catalogue;
        c.resources = &test::game().templates;
        c.classes = &test::game().classes;
        eng = std::make_unique<engine::Engine>(c);
    }
    engine::World& world() { return eng->world(); }

    engine::MemoryStore store;
    engine::SceneCatalogue catalogue;
    // Declared last so that it is destroyed first, while the store and the catalogue it was given
    // pointers to still exist.
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(VehicleTemplates, EachVehicleIsADrivableTemplateAndAModel) {
    for (const content::VehicleEntry& entry : content::k_vehicles) {
        SCOPED_TRACE(std::string(entry.template_name));
        engine::log().clear_capture();
        engine::GameObject* car = eng->resources().instantiate(world(), entry.template_name);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->tag(), "Player");
        // What the engine acts on: the keys drive it, the window gives it a voice.
        EXPECT_NE(car->get_component<engine::PlayerAvatar>(), nullptr);
        ASSERT_NE(car->get_component<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(car->get_component<engine::Rigidbody>()->vehicle_sound);
        auto* controller = car->get_component<OffroadCarController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->Wheels.size(), static_cast<std::size_t>(entry.wheel_count));
        // Wheel order matters: entry 0 must steer and entry 2 must not, on four and six wheels
        // alike.
        EXPECT_TRUE(controller->Wheels[0].Steering);
        EXPECT_FALSE(controller->Wheels[2].Steering);

        engine::GameObject* model = eng->resources().instantiate(world(), entry.model_template);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->get_component<engine::Rigidbody>(), nullptr);
        EXPECT_EQ(model->get_component<engine::PlayerAvatar>(), nullptr)
            << "a garage model would take the menu's keys";
        // The capture was cleared before the vehicle was created, so this covers both the vehicle
        // and its model.
        EXPECT_TRUE(engine::log().captured().empty()) << engine::log().captured().front().text;
        world().destroy(*car);
        world().destroy(*model);
        // Completes both removals before the next pass and before the searches after the loop,
        // which expect to find nothing.
        world().flush_destroyed();
    }
    // With every vehicle gone, no physics and no behaviour of a model is left.
    EXPECT_TRUE(world().find_components<engine::Collider>().empty());
    EXPECT_TRUE(world().find_components<engine::WheelCollider>().empty());
    EXPECT_TRUE(world().find_components<OffroadCarController>().empty());
}

TEST_F(VehicleTemplates, AModelHasTheLookAndNothingThatActs) {
    for (const content::VehicleEntry& entry : content::k_vehicles) {
        SCOPED_TRACE(std::string(entry.model_template));
        engine::GameObject* model = eng->resources().instantiate(world(), entry.model_template);
        ASSERT_NE(model, nullptr);
        std::size_t meshes = 0;
        // Asking for the base type returns components of every behaviour class, so an unexpected
        // kind shows up without being listed here. The model is the only object this test has
        // created at this point.
        for (engine::Behaviour* b : world().find_components<engine::Behaviour>()) {
            const bool drawn = dynamic_cast<engine::MeshRenderer*>(b) != nullptr;
            // Not fatal, so the loop goes on and reports each stray component; typeid on the
            // dereferenced pointer names its actual class.
            EXPECT_TRUE(drawn) << "a model carries a " << typeid(*b).name();
            meshes += drawn ? 1 : 0;
        }
        // A model with no components would pass the loop untested; this demands at least 11 drawn
        // parts.
        EXPECT_GT(meshes, 10u);
        world().destroy(*model);
        world().flush_destroyed();
    }
}

}  // namespace
