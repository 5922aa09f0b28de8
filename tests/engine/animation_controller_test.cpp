// The animation controller's named parameters and its walk cycle.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animation_controller.h"
#include "engine/math/math.h"
#include "support/engine_fixture.h"

namespace {

class Animation : public test::EngineFixture {
  protected:
    Animation() {
        engine::World::ConstructionScope scope(world());
        engine::GameObject& figure = world().create("figure");
        left = &world().create("leg L", &figure).transform();
        right = &world().create("leg R", &figure).transform();
        left->set_local_euler_angles({0.0f, 15.0f, 0.0f});  // a rest pose of its own
        animation = &figure.add_component<engine::AnimationController>();
        animation->add_limb(*left, {1, 0, 0}, 30.0f, 0.0f);
        animation->add_limb(*right, {1, 0, 0}, 30.0f, 0.5f);
    }
    // The swing of a limb away from its rest pose, degrees.
    static float swing(const engine::AnimationController::Limb& limb) {
        return engine::math::angle_between(limb.rest, limb.bone->local_rotation());
    }
    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    engine::AnimationController* animation = nullptr;
};

TEST_F(Animation, ParametersAreNamedFloatsThatReadZeroUntilWritten) {
    EXPECT_EQ(animation->get_float("Speed"), 0.0f);
    EXPECT_FALSE(animation->has_parameter("Speed"));
    animation->set_float("Speed", 3.5f);
    animation->set_float("Lean", -1.0f);
    animation->set_float("Speed", -2.0f);
    EXPECT_EQ(animation->get_float("Speed"), -2.0f);
    EXPECT_EQ(animation->get_float("Lean"), -1.0f);
    EXPECT_EQ(animation->get_float("speed"), 0.0f);  // names are exact
}

TEST_F(Animation, WalkingSwingsTheLegsAgainstEachOtherAndStandingSettlesThem) {
    frames(10);
    EXPECT_NEAR(swing(animation->limbs()[0]), 0.0f, 1e-3f);
    animation->set_float("Speed", 3.0f);
    float widest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const glm::vec3 l = left->local_euler_angles();
        const glm::vec3 r = right->local_euler_angles();
        // Half a cycle apart: one leg forward while the other is back.
        EXPECT_NEAR(engine::math::delta_angle(0.0f, l.x), -engine::math::delta_angle(0.0f, r.x),
                    0.05f);
        EXPECT_NEAR(l.y, 15.0f, 1e-3f);  // swings about its own axis from its rest
        widest = std::max(widest, swing(animation->limbs()[0]));
    }
    EXPECT_GT(widest, 25.0f);
    EXPECT_LE(widest, 30.0f + 1e-3f);
    animation->set_float("Speed", 0.0f);
    frames(120);
    EXPECT_LT(swing(animation->limbs()[0]), 0.1f);
    EXPECT_LT(swing(animation->limbs()[1]), 0.1f);
}

TEST_F(Animation, TheCycleRunsAtTheWalkingSpeedAndBackwardsForANegativeOne) {
    animation->set_float("Speed", 2.0f);
    frames(30);  // half a second at 2 units a second: one unit walked
    EXPECT_NEAR(animation->cycle(), animation->cycles_per_unit, 1e-4f);
    animation->set_float("Speed", -2.0f);
    frames(15);
    EXPECT_NEAR(animation->cycle(), 0.5f * animation->cycles_per_unit, 1e-4f);
}

}  // namespace
