// The renderer in the real window on the offscreen driver: pictures read
// back and checked against where the camera says things are.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/render/environment.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/memory_store.h"
#include "engine/terrain/heightfield.h"
#include "window_fixture.h"

namespace {

using test::Picture;

engine::MeshRenderer& add_mesh(engine::World& w, const char* name, engine::MeshShape shape,
                               glm::vec3 pos, glm::vec3 scale, engine::Color color) {
    auto& o = w.create(name);
    o.transform().set_local_position(pos);
    o.transform().set_local_scale(scale);
    auto& m = o.add_component<engine::MeshRenderer>();
    m.shape = shape;
    m.material.color = color;
    return m;
}

// Green is not looked at, so a pale sky with much green in it still passes; the floor of 120 keeps
// dark pixels out.
bool bluish(glm::ivec3 c) {
    return c.b > c.r + 20 && c.b > 120;
}
bool greenish(glm::ivec3 c) {
    return c.g > c.r + 20 && c.g > c.b + 20;
}
// The margin is wider than for the other two colours, so brownish or greyish pixels do not pass as
// red.
bool reddish(glm::ivec3 c) {
    return c.r > c.g + 60 && c.r > c.b + 60;
}

class Render : public test::WindowFixture {
  protected:
    // A camera 2 m up looking along +z over a green plain, under a clear sky.
    engine::Camera& plain_with_camera() {
        engine::World::ConstructionScope scope(world());
        world().create("Environment").add_component<engine::Environment>();
        add_mesh(world(), "Ground", engine::MeshShape::plane, {0, 0, 50}, {400, 1, 400},
                 {0.2f, 0.65f, 0.2f, 1.0f});
        auto& cam = world().create("Camera");
        cam.transform().set_local_position({0, 2, -10});
        return cam.add_component<engine::Camera>();
    }
};

TEST_F(Render, SkyGroundAndObjectsAreWhereTheCameraSays) {
    engine::Camera& cam = plain_with_camera();
    {
        // The braces end the scope before the picture is taken.
        engine::World::ConstructionScope scope(world());
        add_mesh(world(), "Red", engine::MeshShape::box, {0, 1.5f, 5}, {2, 2, 2},
                 {0.9f, 0.1f, 0.1f, 1});
        // To the right (+x) of the view: the left-handed axes must not mirror.
        add_mesh(world(), "Blue", engine::MeshShape::sphere, {6, 1.5f, 5}, {2, 2, 2},
                 {0.1f, 0.1f, 0.9f, 1});
    }
    const Picture p = picture();
    EXPECT_TRUE(bluish(p.at(k_width / 2, 8))) << "sky above the horizon";
    EXPECT_TRUE(greenish(p.at(k_width / 2, k_height - 8))) << "ground below it";
    const glm::vec2 red = project(cam, {0, 1.5f, 5});
    // The sphere's centre is half a metre below the eye and 15 m ahead, so the line through it
    // goes on to meet the ground 60 m from the camera. The mirrored pixel therefore shows grass,
    // not sky, unless the picture is flipped.
    const glm::vec2 blue = project(cam, {6, 1.5f, 5});
    EXPECT_GT(blue.x, k_width * 0.5f);
    EXPECT_TRUE(reddish(p.at(static_cast<int>(red.x), static_cast<int>(red.y))));
    const glm::ivec3 b = p.at(static_cast<int>(blue.x), static_cast<int>(blue.y));
    EXPECT_GT(b.b, b.r + 60) << "the sphere at +x shows on the right";
    // The mirror image of the sphere's place is plain ground.
    EXPECT_TRUE(greenish(p.at(k_width - static_cast<int>(blue.x), static_cast<int>(blue.y))));
}

// Every box gets a colour of its own, so the expected three batches hold only if colour is data of
// the instance and not a reason to split. The balls must also all land on the same level of
// detail.
TEST_F(Render, InstancesOfOneMeshShareADrawCallWhateverTheirColour) {
    plain_with_camera();
    {
        engine::World::ConstructionScope scope(world());
        for (int i = 0; i < 40; ++i) {
            const float f = static_cast<float>(i);
            add_mesh(world(), "Box", engine::MeshShape::box, {f - 20, 0.5f, 20}, {0.5f, 0.5f, 0.5f},
                     {f / 40, 0.5f, 1 - f / 40, 1});
            add_mesh(world(), "Ball", engine::MeshShape::sphere, {f - 20, 0.5f, 25},
                     {0.5f, 0.5f, 0.5f}, {0.8f, 0.8f, 0.8f, 1});
        }
    }
    // The counters describe a rendered frame, so one has to run after the objects are added.
    frames(1);
    const auto& s = game->renderer().stats();
    // 40 boxes, 40 balls and the ground.
    EXPECT_EQ(s.instances, 81);
    EXPECT_EQ(s.batches, 3) << "boxes, balls, the ground";
    EXPECT_EQ(s.draw_calls, 4) << "the sky and one call a batch";
}

TEST_F(Render, MeshesOutOfViewAreLeftOutAndFarRoundOnesAreCutCoarser) {
    plain_with_camera();
    engine::MeshRenderer* ball = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        // Behind the camera (at z = -10, looking along +z): never drawn.
        for (int i = 0; i < 20; ++i) {
            add_mesh(world(), "Behind", engine::MeshShape::box,
                     {static_cast<float>(i) - 10, 1, -20}, {1, 1, 1}, {1, 0, 0, 1});
        }
        ball = &add_mesh(world(), "Ball", engine::MeshShape::sphere, {0, 2, -5}, {2, 2, 2},
                         {0.8f, 0.8f, 0.8f, 1});
    }
    const Picture near_picture = picture();
    const auto near = game->renderer().stats();
    EXPECT_EQ(near.instances, 2) << "the ground and the ball";
    // Near, the ball is finely cut; 200 m away it takes a handful of triangles.
    ball->transform().set_local_position({0, 2, 190});
    frames(1);
    const auto far = game->renderer().stats();
    EXPECT_EQ(far.instances, 2);
    EXPECT_LT(far.triangles, near.triangles - 500);
    // The ball is bright grey where the camera says, near and far.
    auto* cam = world().find("Camera")->get_component<engine::Camera>();
    const glm::vec2 at = project(*cam, {0, 2, -5});
    EXPECT_GT(near_picture.luminance(static_cast<int>(at.x), static_cast<int>(at.y)), 0.4f);
    const Picture far_picture = picture();
    const glm::vec2 far_at = project(*cam, {0, 2, 190});
    const glm::ivec3 c = far_picture.at(static_cast<int>(far_at.x), static_cast<int>(far_at.y));
    EXPECT_LT(std::abs(c.r - c.g) + std::abs(c.g - c.b), 30) << "grey, not the sky or grass";
}

// Level ground that nothing presses looks the same in any cut, so in
// tiles it takes one cell a tile near and far; ground with hills never.
TEST_F(Render, UnpressedLevelGroundTakesACoarseGridAndGroundWithHillsNever) {
    plain_with_camera();
    const auto grid = [](float bump) {
        auto f = std::make_shared<engine::Heightfield>();
        f->columns = 41;
        f->rows = 41;
        f->cell_size = 0.4f;
        f->heights.assign(41 * 41, 0.0f);
        f->heights[20 * 41 + 20] = bump;
        return f;
    };
    engine::MeshRenderer* patch = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        patch = &add_mesh(world(), "Patch", engine::MeshShape::heightfield, {-8, 0.05f, 0},
                          {1, 1, 1}, {0.9f, 0.9f, 0.9f, 1});
        patch->heightfield = grid(0.0f);
    }
    frames(1);
    const int tiled = game->renderer().stats().triangles;
    game->renderer().set_ground_tiles(false);
    frames(1);
    const int whole = game->renderer().stats().triangles;
    patch->transform().set_local_position({-8, 0.05f, 180});
    frames(1);
    const int far = game->renderer().stats().triangles;
    game->renderer().set_ground_tiles(true);
    // Drawn whole: 40 x 40 cells near, 10 x 10 far; in tiles at most 3 x 3
    // tiles of two triangles each.
    EXPECT_EQ(whole - far, 2 * (40 * 40 - 10 * 10));
    EXPECT_GE(tiled, far - 2 * 10 * 10 + 2);
    EXPECT_LE(tiled, far - 2 * 10 * 10 + 2 * 9);
    patch->transform().set_local_position({-8, 0.05f, 0});
    patch->heightfield = grid(0.5f);  // one hill: never cut coarser
    frames(1);
    EXPECT_EQ(game->renderer().stats().triangles, whole);
}

// Pressed snow as the snow levels lay it: a level grid whose height
// texture is the depth target of a camera under it looking up. Drawn in
// tiles it is fine where something came down into the press band and
// coarse elsewhere, which must give the picture of the grid drawn whole,
// tracks included, wherever they are pressed next.
TEST_F(Render, PressedGroundInTilesGivesThePictureOfTheWholeGrid) {
    constexpr float k_cell = 0.4f;
    constexpr int k_columns = 41;  // 16 m across
    constexpr int k_rows = 81;     // 32 m along
    auto imprint =
        std::make_shared<engine::RenderTexture>(64, 128, 16, engine::RenderTexture::Format::depth);
    ASSERT_TRUE(imprint->create());
    engine::GameObject* stamp = nullptr;
    engine::MeshRenderer* snow = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        world().create("Environment").add_component<engine::Environment>();
        auto& sun = world().create("Sun");
        sun.transform().set_rotation(engine::math::look_rotation({0.3f, -0.8f, 0.5f}));
        sun.add_component<engine::Light>().shadows = true;
        auto grid = std::make_shared<engine::Heightfield>();
        grid->columns = k_columns;
        grid->rows = k_rows;
        grid->cell_size = k_cell;
        grid->heights.assign(k_columns * k_rows, 0.0f);
        snow = &add_mesh(world(), "Snow", engine::MeshShape::heightfield,
                         {-grid->width() * 0.5f, 0.0f, -grid->depth() * 0.5f}, {1, 1, 1},
                         {0.9f, 0.9f, 0.95f, 1});
        snow->heightfield = grid;
        snow->material.shader = "Custom/ImprintableGround";
        snow->material.imprintable = true;
        snow->material.set_texture("_HeightTex", imprint);
        auto& eye = world().create("Imprint Camera");
        eye.transform().set_local_position({0.0f, -0.5f, 0.0f});
        eye.transform().set_local_euler_angles({-90.0f, 0.0f, 0.0f});
        auto& under = eye.add_component<engine::Camera>();
        under.projection = engine::Camera::Projection::orthographic;
        under.orthographic_size = grid->depth() * 0.5f;
        under.near_clip = 0.5f;
        under.far_clip = 0.75f;
        under.depth = -10;
        under.clear = engine::Camera::Clear::nothing;
        under.target = imprint;
        // A block that comes down into the snow, then is lifted clear.
        stamp = &world().create("Stamp");
        stamp->transform().set_local_position({-2.0f, 0.3f, -4.0f});
        stamp->transform().set_local_scale({0.8f, 0.4f, 1.6f});
        stamp->add_component<engine::MeshRenderer>().shape = engine::MeshShape::box;
        auto& cam = world().create("Camera");
        cam.transform().set_local_position({0.0f, 9.0f, -16.0f});
        cam.transform().set_rotation(engine::math::look_rotation({0.0f, -0.6f, 1.0f}));
        cam.add_component<engine::Camera>();
    }
    const auto compare = [&](const char* what) {
        SCOPED_TRACE(what);
        frames(1);
        const Picture tiles = picture();
        const int tile_triangles = game->renderer().stats().triangles;
        game->renderer().set_ground_tiles(false);
        frames(1);
        const Picture whole = picture();
        const int whole_triangles = game->renderer().stats().triangles;
        game->renderer().set_ground_tiles(true);
        EXPECT_LT(tile_triangles, whole_triangles - 2 * 40 * 40) << "most of the grid coarse";
        int worst = 0;
        int differ = 0;
        for (int y = 0; y < k_height; ++y) {
            for (int x = 0; x < k_width; ++x) {
                const glm::ivec3 d = glm::abs(tiles.at(x, y) - whole.at(x, y));
                worst = std::max({worst, d.r, d.g, d.b});
                differ += (d.r | d.g | d.b) != 0 ? 1 : 0;
            }
        }
        EXPECT_LE(worst, 2);
        EXPECT_LE(differ, k_width * k_height / 1000);
        return whole;
    };
    const auto track_shows = [&](const Picture& p, glm::vec3 at) {
        const engine::Camera* cam = world().find("Camera")->get_component<engine::Camera>();
        const glm::vec2 s = project(*cam, at);
        const glm::vec2 beside = project(*cam, at + glm::vec3(3.0f, 0.0f, 0.0f));
        return p.luminance(static_cast<int>(beside.x), static_cast<int>(beside.y)) -
               p.luminance(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    compare("pressing");
    stamp->transform().set_local_position({-2.0f, 3.0f, -4.0f});
    const Picture first = compare("the first track left behind");
    EXPECT_GT(track_shows(first, {-2.0f, 0.0f, -4.0f}), 0.05f)
        << "pressed, else this compares nothing";
    stamp->transform().set_local_position({3.0f, 0.3f, 6.0f});
    frames(1);
    stamp->transform().set_local_position({3.0f, 3.0f, 6.0f});
    const Picture second = compare("a second track far from the first");
    EXPECT_GT(track_shows(second, {3.0f, 0.0f, 6.0f}), 0.05f);
    EXPECT_GT(track_shows(second, {-2.0f, 0.0f, -4.0f}), 0.05f) << "the first one stays";
}

// The first frame at start-up shows only the terms dialog: a world without a
// camera costs no program and no triangle, whatever meshes and lights it holds.
TEST_F(Render, AFrameWithoutACameraCompilesNothingAndDrawsNoMesh) {
    // The count is taken as a baseline, so programs made before this point do not matter.
    const int made_before = game->renderer().programs_made();
    {
        engine::World::ConstructionScope scope(world());
        add_mesh(world(), "Box", engine::MeshShape::box, {0, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
        // A light with shadows would ask for a shadow pass as well, if one ran without a camera.
        world().create("Sun").add_component<engine::Light>().shadows = true;
    }
    frames(2);
    EXPECT_EQ(game->renderer().programs_made(), made_before);
    EXPECT_EQ(game->renderer().stats().triangles, 0);
    EXPECT_EQ(game->renderer().stats().draw_calls, 0);
    {
        engine::World::ConstructionScope scope(world());
        // Left at the origin looking along +z, so the box at z = 5 is ahead of it.
        world().create("Camera").add_component<engine::Camera>();
    }
    frames(1);
    EXPECT_GT(game->renderer().programs_made(), made_before)
        << "made on the first frame that draws";
    EXPECT_GT(game->renderer().stats().triangles, 0);
}

// Lamps coming into and leaving the view change how many lights a draw
// takes; every count is compiled in the scene's first frame, so a drive past
// them compiles nothing (each late program was a rise in the driver's
// memory and a hitch).
TEST_F(Render, LightsLeavingAndEnteringTheViewCompileNothingAfterTheFirstFrame) {
    ASSERT_TRUE(game->engine().scenes().load_now("RenderTestNight"));
    const glm::vec3 camera = world().find("Main Camera")->transform().position();
    std::vector<engine::Transform*> lamps;
    {
        engine::World::ConstructionScope scope(world());
        for (int i = 0; i < 3; ++i) {
            auto& o = world().create("Lamp");
            o.transform().set_local_position(
                camera + glm::vec3(-2.0f + 2.0f * static_cast<float>(i), 0.0f, 6.0f));
            auto& l = o.add_component<engine::Light>();
            l.type = engine::Light::Type::point;
            l.intensity = 2.0f;
            l.range = 5.0f;
            lamps.push_back(&o.transform());
        }
    }
    frames(2);
    const int made = game->renderer().programs_made();
    // One lamp after the other goes far behind the camera, out of every
    // view's reach, and then all come back.
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        lamps[i]->set_local_position(camera + glm::vec3(0.0f, 0.0f, -200.0f));
        frames(1);
        EXPECT_EQ(game->renderer().programs_made(), made) << "with " << i + 1 << " lamps away";
    }
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        lamps[i]->set_local_position(camera + glm::vec3(0.0f, 0.0f, 6.0f));
    }
    frames(1);
    EXPECT_EQ(game->renderer().programs_made(), made) << "all back";
}

// Spot counts are compiled in steps, a draw's unused slots left inert: a
// scene with five lights already has the program that takes eight, so more
// lamps in a scene compile nothing new, and the picture they light is the
// one each light's own term makes (checked against main's screenshots).
TEST_F(Render, LightCountsAreCompiledInStepsThatHoldTheScenesLights) {
    auto load_with_lamps = [&](int count) {
        ASSERT_TRUE(game->engine().scenes().load_now("RenderTestNight"));
        const glm::vec3 camera = world().find("Main Camera")->transform().position();
        engine::World::ConstructionScope scope(world());
        for (int i = 0; i < count; ++i) {
            auto& o = world().create("Lamp");
            o.transform().set_local_position(
                camera + glm::vec3(-6.0f + 2.0f * static_cast<float>(i), 0.0f, 8.0f));
            auto& l = o.add_component<engine::Light>();
            l.type = engine::Light::Type::point;
            l.intensity = 2.0f;
            l.range = 5.0f;
        }
    };
    // The scene's two headlights and three lamps: counts 0, 1, 2, 4 and 8.
    load_with_lamps(3);
    frames(2);
    const int made = game->renderer().programs_made();
    // Eight lights, and the same draws: every count they take exists.
    load_with_lamps(6);
    frames(2);
    EXPECT_EQ(game->renderer().programs_made(), made);
}

// Two cameras look at one box, one into a colour texture and one into a depth texture. Both have a
// target, so no camera here draws to the window.
TEST_F(Render, CamerasDrawIntoColourAndDepthTexturesBeforeTheWindow) {
    auto colour = std::make_shared<engine::RenderTexture>(64, 64, 16);
    auto depth =
        std::make_shared<engine::RenderTexture>(64, 64, 16, engine::RenderTexture::Format::depth);
    // Fatal, since the cameras need both textures to draw into.
    ASSERT_TRUE(colour->create());
    ASSERT_TRUE(depth->create());
    {
        engine::World::ConstructionScope scope(world());
        auto& red =
            add_mesh(world(), "Red", engine::MeshShape::box, {0, 0, 5}, {1, 1, 1}, {1, 0, 0, 1});
        // Unlit, so that no light or shade changes the red read back below.
        red.material.shader = "Unlit/Color";
        auto& a = world().create("ToColour");
        auto& ca = a.add_component<engine::Camera>();
        ca.target = colour;
        // A black background gives the corner pixel a known value to be told from the box.
        ca.clear = engine::Camera::Clear::solid_color;
        ca.background = engine::colors::black;
        auto& b = world().create("ToDepth");
        auto& cb = b.add_component<engine::Camera>();
        cb.target = depth;
        // Orthographic depth grows evenly with distance: the front of the box, at 4.5 of a far
        // plane at 10, comes out at somewhat under a half. A perspective depth would crowd toward
        // 1 and make the 0.9 limit a weak test.
        cb.projection = engine::Camera::Projection::orthographic;
        cb.orthographic_size = 2.0f;
        cb.clear = engine::Camera::Clear::depth_only;
        cb.far_clip = 10.0f;
    }
    frames(1);
    // The pixels must be fetched from the GPU before at() can read them.
    ASSERT_TRUE(game->renderer().download(*colour));
    ASSERT_TRUE(game->renderer().download(*depth));
    EXPECT_GT(colour->at(32, 32, 0), 0.9f);
    EXPECT_LT(colour->at(32, 32, 1), 0.1f);
    EXPECT_LT(colour->at(1, 1, 0), 0.1f) << "cleared to the background outside the box";
    EXPECT_LT(depth->at(32, 32), 0.9f) << "the box is nearer than the far plane";
    // Nothing covers this corner, so it holds exactly the value that depth is cleared to.
    EXPECT_FLOAT_EQ(depth->at(1, 1), 1.0f);
}

TEST_F(Render, NightIsDarkUnderAMoonAndHeadlightsLightTheGround) {
    ASSERT_TRUE(game->engine().scenes().load_now("RenderTestNight"));
    frames(2);
    const Picture night = picture();
    auto* cam = world().find("Main Camera")->get_component<engine::Camera>();
    // Dark, yet moonlit enough that the road's shape reads past the beams:
    // under about a tenth of full white was too dark to drive by.
    EXPECT_LT(night.mean_luminance(), 0.15f);
    float brightest_sky = 0.0f;
    for (int y = 0; y < k_height / 3; ++y) {
        for (int x = 0; x < k_width; ++x) {
            brightest_sky = std::max(brightest_sky, night.luminance(x, y));
        }
    }
    EXPECT_GT(brightest_sky, 0.8f) << "the moon";
    // Ahead of the truck, inside the beams, and the same distance off to the side.
    const glm::vec2 lit = project(*cam, {-0.7f, 0.0f, 9.0f});
    const glm::vec2 dark = project(*cam, {-9.0f, 0.0f, 9.0f});
    EXPECT_GT(night.luminance(static_cast<int>(lit.x), static_cast<int>(lit.y)),
              night.luminance(static_cast<int>(dark.x), static_cast<int>(dark.y)) + 0.15f);

    ASSERT_TRUE(game->engine().scenes().load_now("RenderTest"));
    frames(2);
    EXPECT_GT(picture().mean_luminance(), 0.35f) << "the same place by day";
}

// The view is drawn per region, each with only the lights whose reach
// meets it; the picture must be the one a single draw of everything with
// every light makes: with the headlights alone, with a lamp whose reach
// ends part-way into the view, and with one whose reach holds the camera.
TEST_F(Render, LightsDrawnPerRegionGiveTheSinglePassPicture) {
    struct Case {
        const char* what;
        bool lamp;
        glm::vec3 offset;  // from the camera, in the world
    };
    const Case cases[] = {{"the headlights alone", false, {}},
                          {"a lamp at the left edge", true, {-9.0f, -1.0f, 8.0f}},
                          {"a lamp at the camera", true, {0.0f, 0.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(game->engine().scenes().load_now("RenderTestNight"));
        if (c.lamp) {
            engine::World::ConstructionScope scope(world());
            auto& o = world().create("Lamp");
            o.transform().set_local_position(world().find("Main Camera")->transform().position() +
                                             c.offset);
            auto& l = o.add_component<engine::Light>();
            l.type = engine::Light::Type::point;
            l.intensity = 2.0f;
            l.range = 6.0f;
        }
        game->renderer().set_light_regions(engine::GlRenderer::LightRegions::always);
        frames(2);
        const Picture regions = picture();
        const int region_draws = game->renderer().stats().draw_calls;
        game->renderer().set_light_regions(engine::GlRenderer::LightRegions::never);
        frames(1);
        const Picture single = picture();
        game->renderer().set_light_regions(engine::GlRenderer::LightRegions::measured);
        EXPECT_LT(game->renderer().stats().draw_calls, region_draws)
            << "drawn in regions, else this compares nothing";
        int worst = 0;
        for (int y = 0; y < k_height; ++y) {
            for (int x = 0; x < k_width; ++x) {
                const glm::ivec3 d = glm::abs(regions.at(x, y) - single.at(x, y));
                worst = std::max({worst, d.r, d.g, d.b});
            }
        }
        EXPECT_LE(worst, 1);
    }
}

// A lit pixel runs the full term only for the spot lights a cheap range
// and cone test lets through; the picture must be the one every light's
// full term makes: with the headlights' cone edges in view, a lamp whose
// reach ends part-way into the view, and a narrow spot whose cone edge
// crosses the ground ahead, each drawn in one region (all lights in one
// program) and per region.
TEST_F(Render, LightsLeftOutByTheReachTestGiveTheFullPicture) {
    const engine::GlRenderer::LightRegions modes[] = {engine::GlRenderer::LightRegions::never,
                                                      engine::GlRenderer::LightRegions::always};
    for (const auto mode : modes) {
        SCOPED_TRACE(mode == engine::GlRenderer::LightRegions::never ? "one draw" : "regions");
        ASSERT_TRUE(game->engine().scenes().load_now("RenderTestNight"));
        const glm::vec3 cam = world().find("Main Camera")->transform().position();
        game->renderer().set_light_regions(mode);
        frames(2);
        const Picture without = picture();
        {
            engine::World::ConstructionScope scope(world());
            auto& lamp = world().create("Lamp");
            lamp.transform().set_local_position(cam + glm::vec3(-6.0f, -1.0f, 9.0f));
            auto& point = lamp.add_component<engine::Light>();
            point.type = engine::Light::Type::point;
            point.intensity = 2.0f;
            point.range = 7.0f;
            auto& beam = world().create("Beam");
            beam.transform().set_local_position(cam + glm::vec3(5.0f, 3.0f, 10.0f));
            beam.transform().set_local_rotation(engine::math::look_rotation({0.0f, -1.0f, 0.4f}));
            auto& spot = beam.add_component<engine::Light>();
            spot.type = engine::Light::Type::spot;
            spot.spot_angle = 30.0f;
            spot.intensity = 3.0f;
            spot.range = 12.0f;
        }
        frames(2);
        const Picture skipping = picture();
        game->renderer().set_light_skipping(false);
        frames(1);
        const Picture every = picture();
        game->renderer().set_light_skipping(true);
        game->renderer().set_light_regions(engine::GlRenderer::LightRegions::measured);
        int worst = 0;
        for (int y = 0; y < k_height; ++y) {
            for (int x = 0; x < k_width; ++x) {
                const glm::ivec3 d = glm::abs(skipping.at(x, y) - every.at(x, y));
                worst = std::max({worst, d.r, d.g, d.b});
            }
        }
        EXPECT_LE(worst, 1);
        // The two lights reach part of the view, else this compares nothing.
        int lit_by_them = 0;
        for (int y = 0; y < k_height; ++y) {
            for (int x = 0; x < k_width; ++x) {
                const glm::ivec3 d = glm::abs(every.at(x, y) - without.at(x, y));
                lit_by_them += std::max({d.r, d.g, d.b}) > 8 ? 1 : 0;
            }
        }
        EXPECT_GT(lit_by_them, k_width * k_height / 50);
    }
}

TEST_F(Render, SnowLiesWhiteAndFalls) {
    ASSERT_TRUE(game->engine().scenes().load_now("RenderTestSnow"));
    frames(2);
    const Picture a = picture();
    auto* cam = world().find("Main Camera")->get_component<engine::Camera>();
    const glm::vec2 ground = project(*cam, {-4.0f, 0.0f, 2.0f});
    EXPECT_GT(a.luminance(static_cast<int>(ground.x), static_cast<int>(ground.y)), 0.75f);
    // Gives the flakes time to move before the second picture.
    frames(10);
    const Picture b = picture();
    // Counts the pixels that differ at all in the top quarter of two pictures.
    auto changed_in_sky = [](const Picture& x, const Picture& y) {
        int n = 0;
        for (int py = 0; py < x.height / 4; ++py) {
            for (int px = 0; px < x.width; ++px) {
                n += x.at(px, py) != y.at(px, py) ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(changed_in_sky(a, b), 20) << "flakes move through the sky";

    ASSERT_TRUE(game->engine().scenes().load_now("RenderTest"));
    frames(2);
    const Picture c = picture();
    frames(10);
    // The same ten frames without snow must leave every one of these pixels equal, which shows
    // that the change counted above comes from the snowfall.
    EXPECT_EQ(changed_in_sky(c, picture()), 0) << "a still day's sky does not change";
}

TEST_F(Render, TestTrackShowsSkyGroundAndTheTruckWhereTheCameraSays) {
    // The scene is optional in a build, so its absence skips the test instead of failing it.
    if (!game->engine().scenes().catalogue().find("TestTrack")) {
        GTEST_SKIP() << "this build has no TestTrack scene";
    }
    ASSERT_TRUE(game->engine().scenes().load_now("TestTrack"));
    frames(30);
    const engine::Camera* cam = nullptr;
    for (engine::Camera* c : world().find_components<engine::Camera>()) {
        // A camera with a target draws into a texture; the one wanted is an active one that draws
        // to the window. If there are several, the last one found is used.
        if (!c->target && c->is_active_and_enabled()) {
            cam = c;
        }
    }
    ASSERT_NE(cam, nullptr);
    engine::GameObject* truck = world().find_with_tag("Player");
    ASSERT_NE(truck, nullptr);
    const Picture with_truck = picture();
    // Rays through the top and bottom of the picture: the sky above the
    // horizon, the ground below it.
    const glm::vec3 up_ray = cam->transform().rotation() *
                             glm::vec3(0, std::tan(glm::radians(cam->field_of_view) * 0.5f), 1);
    // The ray runs along the top edge of the view: one unit ahead and the tangent of half the
    // field of view up. If it does not rise, the camera looks too far down for the sky check to
    // mean anything.
    ASSERT_GT(up_ray.y, 0.0f) << "the camera sees the sky at the top of the picture";
    EXPECT_TRUE(bluish(with_truck.at(k_width / 2, 2)));
    // Only asks that the bottom is not sky, as the colour of the ground is up to the scene.
    EXPECT_FALSE(bluish(with_truck.at(k_width / 2, k_height - 3)));

    const glm::vec2 at = project(*cam, truck->transform().position() + glm::vec3(0, 1.0f, 0));
    // The point is used as a pixel index below, so it must be inside the picture on both axes.
    ASSERT_GE(at.x, 0.0f);
    ASSERT_LT(at.x, static_cast<float>(k_width));
    ASSERT_GE(at.y, 0.0f);
    ASSERT_LT(at.y, static_cast<float>(k_height));
    // Hiding the truck and taking the picture again needs no knowledge of its colour: if it
    // covered the projected point, that pixel changes.
    truck->set_active(false);
    const Picture without = picture();
    const glm::ivec3 d = glm::abs(with_truck.at(static_cast<int>(at.x), static_cast<int>(at.y)) -
                                  without.at(static_cast<int>(at.x), static_cast<int>(at.y)));
    EXPECT_GT(d.r + d.g + d.b, 60) << "the truck covers the point the camera puts it at";
}

}  // namespace

namespace {

// Flat ground, a ridge far steeper than the sun and a box, under a sun 20
// degrees up shining towards -z, seen from straight above.
engine::Camera* build_low_sun_scene(engine::World& world) {
    engine::World::ConstructionScope scope(world);
    world.create("Environment").add_component<engine::Environment>();
    add_mesh(world, "Ground", engine::MeshShape::plane, {0, 0, 0}, {200, 1, 200},
             {0.7f, 0.7f, 0.7f, 1.0f});
    // A ridge along x, 4 m high over 1 m.
    auto ridge_grid = std::make_shared<engine::Heightfield>();
    ridge_grid->columns = 9;
    ridge_grid->rows = 3;
    ridge_grid->cell_size = 1.0f;
    ridge_grid->heights.assign(27, 0.0f);
    for (int i = 0; i < 9; ++i) {
        ridge_grid->heights[static_cast<std::size_t>(9 + i)] = 4.0f;
    }
    auto& ridge = world.create("Ridge");
    ridge.transform().set_local_position({-12.0f, 0.0f, 0.0f});
    auto& rm = ridge.add_component<engine::MeshRenderer>();
    rm.shape = engine::MeshShape::heightfield;
    rm.heightfield = ridge_grid;
    rm.material.color = {0.7f, 0.7f, 0.7f, 1.0f};
    add_mesh(world, "Box", engine::MeshShape::box, {6, 1.5f, 1}, {3, 3, 3},
             {0.7f, 0.7f, 0.7f, 1.0f});
    auto& sun = world.create("Sun");
    sun.transform().set_rotation(engine::math::look_rotation({0.0f, -0.342f, -0.940f}));
    auto& light = sun.add_component<engine::Light>();
    light.shadows = true;
    auto& c = world.create("Camera");
    c.transform().set_local_position({0, 30, -6});
    c.transform().set_rotation(engine::math::look_rotation({0, -1, 0}, {0, 0, 1}));
    return &c.add_component<engine::Camera>();
}

}  // namespace

// Ground the sun is higher than stays out of the shadow map; a ridge
// steeper than the sun still throws its shadow, and so does a box.
TEST_F(Render, SteepGroundAndObjectsCastShadowsUnderALowSun) {
    engine::Camera* cam = build_low_sun_scene(world());
    const Picture p = picture();
    auto lum = [&](glm::vec3 at) {
        const glm::vec2 s = project(*cam, at);
        return p.luminance(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const float open_ground = lum({-2.0f, 0.0f, -5.0f});
    EXPECT_LT(lum({-8.0f, 0.0f, -5.0f}), open_ground - 0.15f) << "behind the ridge";
    EXPECT_LT(lum({6.0f, 0.0f, -3.0f}), open_ground - 0.15f) << "behind the box";
    EXPECT_GT(open_ground, 0.3f) << "flat ground lit, not shadowed by itself";
}

// The player's picture settings reach the renderer in the next frame: no
// shadows lights the ground behind the box as open ground; half the render
// scale draws the scene at half the window's size and stretches it over the
// whole window, the same picture; and back again.
TEST_F(Render, ShadowsOffAndTheRenderScaleActInTheNextFrame) {
    engine::Camera* cam = build_low_sun_scene(world());
    engine::Application& app = game->engine().app();
    const auto lum = [&](const Picture& p, glm::vec3 at) {
        const glm::vec2 s = project(*cam, at);
        return p.luminance(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const glm::vec3 behind_box{6.0f, 0.0f, -3.0f};
    const glm::vec3 open{-2.0f, 0.0f, -5.0f};
    const Picture full = picture();
    EXPECT_EQ(game->renderer().scene_width(), k_width);

    app.shadows = false;
    const Picture unshadowed = picture();
    EXPECT_NEAR(lum(unshadowed, behind_box), lum(unshadowed, open), 0.03f)
        << "no shadow behind the box";
    app.shadows = true;

    app.render_scale = 0.5f;
    const Picture half = picture();
    EXPECT_EQ(game->renderer().scene_width(), k_width / 2);
    EXPECT_EQ(game->renderer().scene_height(), k_height / 2);
    EXPECT_NEAR(half.mean_luminance(), full.mean_luminance(), 0.02f) << "the whole window drawn";
    EXPECT_LT(lum(half, behind_box), lum(half, open) - 0.15f) << "the same picture, shadows too";

    app.render_scale = 1.0f;
    const Picture back = picture();
    EXPECT_EQ(game->renderer().scene_width(), k_width);
    EXPECT_NEAR(back.mean_luminance(), full.mean_luminance(), 0.002f);
}

// Pressed ground is pressed only downwards, so level pressed ground shades
// nothing but its own tracks, and under a high sun not even those (the
// shadow test's bias hides a rim that near): it is left out of the shadow
// map then, and at any sun in the fast quality, which gives that shade up.
// Nothing else is: pressed ground on a slope, and what stands on the
// ground, still cast.
TEST_F(Render, LevelPressedGroundStaysOutOfTheShadowMapOnlyWhereItsShadeCannotShow) {
    using Quality = engine::GlRenderer::Quality;
    struct Case {
        Quality quality;
        float sun_degrees;  // above the horizon
        bool ground_casts;
    };
    for (const Case& k : {Case{Quality::full, 25.0f, true}, Case{Quality::full, 60.0f, false},
                          Case{Quality::fast, 25.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "sun " << k.sun_degrees << " degrees, "
                                        << (k.quality == Quality::fast ? "fast" : "full"));
        world().destroy_all();
        game->renderer().set_quality(k.quality);
        engine::Camera* cam = nullptr;
        engine::MeshRenderer* level = nullptr;
        engine::MeshRenderer* bank = nullptr;
        {
            engine::World::ConstructionScope scope(world());
            world().create("Environment").add_component<engine::Environment>();
            level = &add_mesh(world(), "Snow", engine::MeshShape::plane, {0, 0, 0}, {60, 1, 60},
                              {0.8f, 0.8f, 0.8f, 1.0f});
            level->material.imprintable = true;
            bank = &add_mesh(world(), "Bank", engine::MeshShape::plane, {-10, 1, 4}, {4, 1, 4},
                             {0.8f, 0.8f, 0.8f, 1.0f});
            bank->material.imprintable = true;
            bank->transform().set_rotation(engine::math::angle_axis(30.0f, {1, 0, 0}));
            add_mesh(world(), "Box", engine::MeshShape::box, {6, 1.5f, 1}, {3, 3, 3},
                     {0.8f, 0.8f, 0.8f, 1.0f});
            const float up = glm::radians(k.sun_degrees);
            auto& sun = world().create("Sun");
            sun.transform().set_rotation(
                engine::math::look_rotation({0.0f, -std::sin(up), -std::cos(up)}));
            sun.add_component<engine::Light>().shadows = true;
            auto& c = world().create("Camera");
            c.transform().set_local_position({0, 30, -6});
            c.transform().set_rotation(engine::math::look_rotation({0, -1, 0}, {0, 0, 1}));
            cam = &c.add_component<engine::Camera>();
        }
        auto triangles = [&] {
            frames(1);
            return game->renderer().stats().triangles;
        };
        const int drawn = triangles();
        level->cast_shadows = false;
        const int without_level = triangles();
        level->cast_shadows = true;
        EXPECT_EQ(drawn > without_level, k.ground_casts);
        const Picture p = picture();
        auto lum = [&](glm::vec3 at) {
            const glm::vec2 s = project(*cam, at);
            return p.luminance(static_cast<int>(s.x), static_cast<int>(s.y));
        };
        EXPECT_LT(lum({6.0f, 0.0f, -1.5f}), lum({0.0f, 0.0f, -5.0f}) - 0.15f) << "behind the box";
        level->cast_shadows = false;
        bank->cast_shadows = false;
        EXPECT_LT(triangles(), without_level) << "the bank on its slope casts";
    }
    game->renderer().set_quality(Quality::full);
}

// The fast quality changes how the highlights fall off and how soft the
// shadow edges are, nothing else: the same scene stays the same picture
// within a few levels on average, some pixels do change (the programs were
// made again), and going back to full gives the full picture again.
TEST_F(Render, FastQualityStaysCloseToTheFullPictureAndSwitchesBack) {
    using Quality = engine::GlRenderer::Quality;
    for (const char* scene : {"RenderTestNight", "RenderTest"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(game->engine().scenes().load_now(scene));
        frames(2);
        const Picture full = picture();
        const int programs = game->renderer().programs_made();
        game->renderer().set_quality(Quality::fast);
        frames(1);
        const Picture fast = picture();
        EXPECT_GT(game->renderer().programs_made(), programs);
        game->renderer().set_quality(Quality::full);
        frames(1);
        const Picture back = picture();
        double sum = 0.0;
        int changed = 0;
        int worst_back = 0;
        for (int y = 0; y < k_height; ++y) {
            for (int x = 0; x < k_width; ++x) {
                const glm::ivec3 d = glm::abs(full.at(x, y) - fast.at(x, y));
                sum += d.r + d.g + d.b;
                changed += (d.r | d.g | d.b) != 0 ? 1 : 0;
                const glm::ivec3 b = glm::abs(full.at(x, y) - back.at(x, y));
                worst_back = std::max({worst_back, b.r, b.g, b.b});
            }
        }
        EXPECT_LT(sum / (3.0 * k_width * k_height), 2.0) << "mean difference in levels";
        EXPECT_GT(changed, 0);
        EXPECT_LE(worst_back, 1);
    }
}

namespace {

// A window started over a save that holds a picture: the renderer starts
// with it, and a damaged value is the default.
class SavedPicture : public test::WindowFixture {
  protected:
    void configure(app::WindowedGame::Config& c) override {
        auto store = std::make_unique<engine::MemoryStore>();
        store->set_int("Video.ShadowsOff", 1);
        store->set_int("Video.RenderScale", 75);
        store->set_int("Video.FastLighting", 7);  // no setting has it
        c.store = std::move(store);
    }
};

TEST_F(SavedPicture, TheWindowStartsWithTheSavedPicture) {
    const engine::GlRenderer& r = game->renderer();
    EXPECT_FALSE(r.shadows());
    EXPECT_FLOAT_EQ(r.render_scale(), 0.75f);
    EXPECT_EQ(r.quality(), engine::GlRenderer::Quality::full);
    EXPECT_FALSE(game->engine().app().fast_lighting);
}

}  // namespace
