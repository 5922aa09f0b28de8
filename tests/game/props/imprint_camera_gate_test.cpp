// The imprint camera of a patch renders only while the player's vehicle is
// within reach of the patch.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/props/imprint_camera_gate.h"
#include "game/props/props_fixture.h"

namespace {

class GateTest : public test::PropsFixture {};

TEST_F(GateTest, TheCameraRendersOnlyWhileTheVehicleIsInReach) {
    auto& patch = world().create("Patch");
    patch.transform().set_local_position({100.0f, 0.0f, 0.0f});
    auto& camera = world().create("Eye", &patch).add_component<engine::Camera>();
    auto& gate = patch.add_component<game::ImprintCameraGate>();
    gate.ImprintCamera = camera;
    gate.Reach = 30.0f;
    frame();
    EXPECT_FALSE(camera.enabled()) << "no vehicle at all";

    auto& vehicle = world().create("Truck");
    vehicle.set_tag("Player");
    vehicle.transform().set_local_position({0.0f, 0.0f, 0.0f});
    frames(31);  // it looks for a vehicle now and then
    EXPECT_FALSE(camera.enabled()) << "100 m away";
    vehicle.transform().set_local_position({80.0f, 25.0f, 10.0f});  // height does not count
    frame();
    EXPECT_TRUE(camera.enabled());
    vehicle.transform().set_local_position({140.0f, 0.0f, 0.0f});
    frame();
    EXPECT_FALSE(camera.enabled());
    vehicle.set_active(false);
    patch.transform().set_local_position({140.0f, 0.0f, 0.0f});
    frame();
    EXPECT_FALSE(camera.enabled()) << "a hidden vehicle presses nothing";
}

}  // namespace
