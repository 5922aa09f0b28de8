/*
 * Loads the test track in a session of its own and drives the chosen vehicle by writing key
 * states, which the following frames read.
 */
#include "app/tools/test_track_run.h"

#include <utility>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/input/key_code.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/device_state.h"
#include "engine/scene/scene_manager.h"
#include "game/vehicle/offroad_car_controller.h"

namespace app {

namespace {
Session::Config keyboard_config() {
    Session::Config cfg;
    cfg.keyboard = true;
    return cfg;
}
}  // namespace

TestTrackRun::TestTrackRun(int number) : session_(keyboard_config()) {
    // Stored before the load, so the choice is in place when the scene is built.
    session_.store().set_int("Vehicle", number);
    if (session_.engine().scenes().load_now("TestTrack")) {
        drive_ = session_.engine().world().find_component<game::OffroadCarController>();
    }
}

// The full 3D speed, vertical motion included; 0 without a vehicle or body.
float TestTrackRun::speed() const {
    const engine::Rigidbody* body = drive_ ? drive_->rigidbody() : nullptr;
    return body ? glm::length(body->velocity()) : 0.0f;
}

void TestTrackRun::run_up(float target, float most_seconds) {
    frame();
    keys().keys[engine::key::up_arrow] = true;
    // Speed is tested before each frame, so a vehicle already at the target gets none.
    for (int i = 0; i < static_cast<int>(most_seconds / k_dt) && speed() < target; ++i) {
        frame();
    }
}

}  // namespace app
