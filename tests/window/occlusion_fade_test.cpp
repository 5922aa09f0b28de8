// The chase camera keeps its place behind the truck, and what stands between
// them fades so the truck stays in view: a wall without a collider (a
// banner) as much as a solid one, while things beside the line stay as
// they are and a wall moved away comes back.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/occlusion_fade.h"
#include "engine/scene/scene_manager.h"
#include "window_fixture.h"

namespace {

class OcclusionFadeView : public test::WindowFixture {
  protected:
    engine::MeshRenderer& wall(const char* name, glm::vec3 at, glm::vec3 size) {
        engine::World::ConstructionScope scope(world());
        auto& o = world().create(name);
        o.transform().set_local_position(at);
        o.transform().set_local_scale(size);
        auto& m = o.add_component<engine::MeshRenderer>();
        m.material.color = {0.1f, 0.3f, 0.9f, 1.0f};  // blue, unlike the orange truck
        return m;
    }
};

TEST_F(OcclusionFadeView, AWallBetweenCameraAndTruckFadesAndTheTruckShowsThrough) {
    if (!game->engine().scenes().catalogue().find("TestTrack")) {
        GTEST_SKIP() << "this build has no TestTrack scene";
    }
    ASSERT_TRUE(game->engine().scenes().load_now("TestTrack"));
    frames(60);
    engine::GameObject* truck = world().find_with_tag("Player");
    engine::GameObject* cam_object = world().find_with_tag("MainCamera");
    ASSERT_TRUE(truck && cam_object);
    const engine::Camera* cam = cam_object->get_component<engine::Camera>();
    ASSERT_NE(cam, nullptr);
    const glm::vec3 t = truck->transform().position();
    const glm::vec3 c = cam_object->transform().position();
    const glm::vec3 mid = (t + c) * 0.5f;

    engine::MeshRenderer& blocking = wall("Banner", mid, {6.0f, 6.0f, 0.3f});
    engine::MeshRenderer& beside = wall("Beside", mid + glm::vec3(8.0f, 0.0f, 0.0f), {3, 3, 0.3f});
    frames(30);
    EXPECT_NEAR(blocking.fade, 0.25f, 1e-4f);
    EXPECT_EQ(beside.fade, 1.0f);
    EXPECT_EQ(blocking.material.color.a, 1.0f) << "the content's material is left alone";
    const glm::vec3 now = cam_object->transform().position();
    const glm::vec2 behind(now.x - truck->transform().position().x,
                           now.z - truck->transform().position().z);
    EXPECT_NEAR(glm::length(behind), 6.5f, 0.05f) << "the camera keeps its preset distance";

    // The truck's orange shows where it stands in the picture, through the wall.
    const test::Picture p = picture();
    const glm::vec2 at = project(*cam, truck->transform().position() + glm::vec3(0, 0.6f, 0));
    int orange = 0;
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -10; dx <= 10; ++dx) {
            const glm::ivec3 px = p.at(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
            orange += px.r > px.b + 25 && px.r > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(orange, 20) << "the truck's paint is seen through the faded wall";

    blocking.transform().set_local_position(mid + glm::vec3(0.0f, 30.0f, 0.0f));
    frames(30);
    EXPECT_EQ(blocking.fade, 1.0f) << "out of the way, it comes back";
    EXPECT_EQ(cam_object->get_component<engine::OcclusionFade>()->faded_count(), 0);
}

TEST_F(OcclusionFadeView, EveryScenesMainCameraGetsOneWithoutItsBuilderAsking) {
    engine::GameObject* plain = nullptr;
    engine::GameObject* main = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        plain = &world().create("Other Camera");
        plain->add_component<engine::Camera>();
        main = &world().create("Main Camera");
        main->set_tag("MainCamera");
        main->add_component<engine::Camera>();
    }
    frames(20);
    EXPECT_NE(main->get_component<engine::OcclusionFade>(), nullptr);
    EXPECT_EQ(plain->get_component<engine::OcclusionFade>(), nullptr);
}

}  // namespace
