// The recovery keeps the furthest checkpoint the vehicle reached: a
// checkpoint moved after the recovery first looked at it counts where it
// is now, not where it was, and so does another transform the level's
// record names in its place.
#include <gtest/gtest.h>

#include "app/session.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/play/level_controller.h"
#include "game/play/vehicle_recovery.h"

namespace {

TEST(VehicleRecovery, ACheckpointMovedToTheVehicleCountsAtOnce) {
    app::Session session(app::Session::Config{});
    session.store().set_int("Level", 3);
    session.store().set_int("Vehicle", 1);
    ASSERT_TRUE(session.engine().scenes().load_now("GamePlayNight"));
    session.engine().run_frame(1.0 / 60.0);
    session.engine().run_frame(1.0 / 60.0);
    engine::World& world = session.engine().world();
    auto* recovery = world.find_component<game::VehicleRecovery>();
    ASSERT_NE(recovery, nullptr);
    game::LevelController* controller = recovery->controller.get();
    ASSERT_NE(controller, nullptr);
    ASSERT_GE(controller->levelpref, 1);
    const game::LevelInfo& level =
        controller->levels[static_cast<std::size_t>(controller->levelpref - 1)];
    ASSERT_GE(level.checkPoints.size(), 7u);
    engine::Transform* vehicle = controller->target.get();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(recovery->lastCheckpoint, -1);

    // Each move lands a checkpoint the recovery has already read beside
    // the vehicle; the furthest one reached is kept, and an earlier one
    // moved there later does not take it back.
    struct Case {
        std::size_t moved;
        int kept;
    };
    for (const Case c : {Case{1, 1}, Case{4, 4}, Case{2, 4}}) {
        SCOPED_TRACE(c.moved);
        level.checkPoints[c.moved]->set_position(vehicle->position() + glm::vec3(1.0f, 0.0f, 1.0f));
        session.engine().run_frame(1.0 / 60.0);
        EXPECT_EQ(recovery->lastCheckpoint, c.kept);
    }

    // The record made to name another transform as a checkpoint (one made
    // beside the vehicle), and then that transform destroyed and the name
    // given to one far off: the recovery reads each anew, never what it
    // kept of the one before.
    game::LevelInfo& record =
        controller->levels[static_cast<std::size_t>(controller->levelpref - 1)];
    engine::GameObject& beside = world.create("Beside");
    beside.transform().set_position(vehicle->position() + glm::vec3(-1.0f, 0.0f, 1.0f));
    record.checkPoints[5] = &beside.transform();
    session.engine().run_frame(1.0 / 60.0);
    EXPECT_EQ(recovery->lastCheckpoint, 5);

    world.destroy(beside);
    world.flush_destroyed();
    engine::GameObject& far = world.create("Far");
    far.transform().set_position(vehicle->position() + glm::vec3(500.0f, 0.0f, 500.0f));
    record.checkPoints[6] = &far.transform();
    session.engine().run_frame(1.0 / 60.0);
    EXPECT_EQ(recovery->lastCheckpoint, 5);
    far.transform().set_position(vehicle->position() + glm::vec3(0.5f, 0.0f, -0.5f));
    session.engine().run_frame(1.0 / 60.0);
    EXPECT_EQ(recovery->lastCheckpoint, 6);
}

}  // namespace
