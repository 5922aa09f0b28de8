// The walker's keys without a physics world, so every velocity is exactly
// what the controller set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_controller.h"
#include "engine/input/key_code.h"
#include "engine/math/math.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicle/stick_man_controller.h"
#include "support/engine_fixture.h"

namespace {

namespace key = engine::key;

class Walker : public test::EngineFixture {
  protected:
    Walker() {
        engine::World::ConstructionScope scope(world());
        engine::GameObject& figure = world().create("walker");
        body = &figure.add_component<engine::Rigidbody>();
        animation = &figure.add_component<engine::AnimationController>();
        walker = &figure.add_component<game::StickManController>();
        walker->Physic = body;
        walker->Animation = animation;
    }
    void hold(const std::vector<int>& keys) {
        eng->input().release_all();
        for (int k : keys) {
            eng->input().set_key(k, true);
        }
    }
    float yaw() { return walker->transform().local_euler_angles().y; }

    engine::Rigidbody* body = nullptr;
    engine::AnimationController* animation = nullptr;
    game::StickManController* walker = nullptr;
};

TEST_F(Walker, TheWalkingKeysSetTheHorizontalVelocityAndTheSpeedParameter) {
    struct Case {
        std::vector<int> keys;
        float speed;  // along the figure's forward, and the "Speed" parameter
    };
    const float third = 10.0f / 3.0f;
    const std::vector<Case> cases = {
        {{}, 0.0f},
        {{key::up_arrow}, 10.0f},
        {{key::up_arrow, key::right_shift}, third},
        {{key::down_arrow}, -10.0f},
        {{key::down_arrow, key::right_shift}, -third},
        {{key::up_arrow, key::down_arrow}, 10.0f},  // forward wins
        {{key::right_shift}, 0.0f},
    };
    walker->transform().set_local_euler_angles({0.0f, 90.0f, 0.0f});  // facing +x
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        body->set_velocity({7.0f, -2.5f, 7.0f});  // a sideways shove and a fall under way
        hold(c.keys);
        frames(1);
        const glm::vec3 v = body->velocity();
        EXPECT_NEAR(v.x, c.speed, 1e-5f);
        EXPECT_NEAR(v.z, 0.0f, 1e-5f);
        EXPECT_EQ(v.y, -2.5f);  // the vertical velocity is the physics engine's
        EXPECT_NEAR(animation->get_float("Speed"), c.speed, 1e-5f);
    }
}

TEST_F(Walker, TheTurnKeysTurnAtTurnSpeedAndLeftWins) {
    struct Case {
        std::vector<int> keys;
        int frames;
        float turned;  // degrees, positive to the right
    };
    const std::vector<Case> cases = {
        {{key::right_arrow}, 15, 90.0f},
        {{key::left_arrow}, 15, -90.0f},
        {{key::left_arrow, key::right_arrow}, 15, -90.0f},
        {{key::right_arrow}, 60, 360.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        walker->transform().set_local_euler_angles({0.0f, 0.0f, 0.0f});
        hold(c.keys);
        frames(c.frames);
        EXPECT_NEAR(engine::math::delta_angle(0.0f, yaw()),
                    engine::math::delta_angle(0.0f, c.turned), 1e-3f);
        EXPECT_NEAR(walker->transform().local_euler_angles().x, 0.0f, 1e-4f);
    }
    // A full second of one turn key is a whole turn, step by step.
    walker->transform().set_local_euler_angles({0.0f, 0.0f, 0.0f});
    hold({key::left_arrow});
    float turned = 0.0f;
    for (int i = 0; i < 60; ++i) {
        const float before = yaw();
        frames(1);
        turned += engine::math::delta_angle(before, yaw());
    }
    EXPECT_NEAR(turned, -360.0f, 1e-2f);
}

TEST_F(Walker, WalkingFollowsTheFigureAsItTurns) {
    hold({key::up_arrow, key::left_arrow});
    frames(15);  // a quarter turn to the left: facing -x
    // The turn comes first in the frame, so the walk follows the new facing.
    const glm::vec3 v = body->velocity();
    EXPECT_NEAR(v.x, -10.0f, 1e-3f);
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
}

TEST_F(Walker, UnsetReferencesAreToleratedAndAnotherKeyLayoutWorks) {
    walker->Physic = nullptr;
    walker->Animation = nullptr;
    walker->Forward = 'i';
    hold({'i'});
    frames(2);  // nothing to move and nothing to tell, but no harm either
    walker->Physic = body;
    walker->Animation = animation;
    frames(1);
    EXPECT_NEAR(body->velocity().z, 10.0f, 1e-5f);
    hold({key::up_arrow});
    frames(1);
    EXPECT_EQ(body->velocity().z, 0.0f);
}

}  // namespace
