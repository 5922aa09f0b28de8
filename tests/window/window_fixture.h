#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "app/window/windowed_game.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "services/ads_sdk/ad_network.h"
#include "support/stepped_clock.h"

namespace test {

// A frame read back from the window: RGBA rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    glm::ivec3 at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x)) *
                              4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    float luminance(int x, int y) const {
        const glm::ivec3 c = at(x, y);
        return (0.2126f * static_cast<float>(c.r) + 0.7152f * static_cast<float>(c.g) +
                0.0722f * static_cast<float>(c.b)) /
               255.0f;
    }
    float mean_luminance() const {
        double sum = 0.0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                sum += luminance(x, y);
            }
        }
        return static_cast<float>(sum / (static_cast<double>(width) * height));
    }
};

// The real window on SDL's offscreen driver (EGL, no display needed), with
// a fresh in-memory store, at 640 x 360 so the canvas is a third of its
// reference size.
class WindowFixture : public ::testing::Test {
  protected:
    static constexpr int k_width = 640;
    static constexpr int k_height = 360;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The software GL driver draws on the calling thread: no worker
        // threads are left running when the leak checker stops the process
        // at exit (with them it has crashed after a passing test).
        setenv("LP_NUM_THREADS", "0", 1);
        app::WindowedGame::Config c;
        c.width = k_width;
        c.height = k_height;
        c.audio = false;
        configure(c);
        std::string error;
        game = app::WindowedGame::start(std::move(c), error);
        ASSERT_TRUE(game) << error;
        ASSERT_EQ(game->window().width(), k_width);
        ASSERT_EQ(game->window().height(), k_height);
        if (ads_sdk::AdNetwork* network = ads_sdk::AdNetwork::current()) {
            ads_clock.drive(*network);
        }
    }
    void TearDown() override { game.reset(); }
    virtual void configure(app::WindowedGame::Config& /*config*/) {}

    engine::World& world() { return game->engine().world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ads_clock.step(1.0 / 60.0);
            ASSERT_TRUE(game->step(1.0 / 60.0));
        }
    }
    Picture picture() {
        Picture p;
        p.width = game->window().width();
        p.height = game->window().height();
        ads_clock.step(1.0 / 60.0);
        EXPECT_TRUE(game->step(1.0 / 60.0, &p.rgba));
        return p;
    }
    // A press and release at a window pixel, as the player's pointer does.
    void click(int x, int y) {
        game->window().push_pointer(x, y, true);
        game->window().push_pointer(x, y, false);
    }

    // Where a world point lands in the window for a perspective camera, by
    // the camera's own definition (+z forward, +y up, +x right), without
    // the renderer's matrices.
    glm::vec2 project(const engine::Camera& cam, glm::vec3 world_point) const {
        const glm::vec3 local =
            glm::inverse(cam.transform().rotation()) * (world_point - cam.transform().position());
        const float t = std::tan(glm::radians(cam.field_of_view) * 0.5f);
        const float aspect = static_cast<float>(k_width) / static_cast<float>(k_height);
        return {k_width * 0.5f * (1.0f + local.x / (local.z * t * aspect)),
                k_height * 0.5f * (1.0f - local.y / (local.z * t))};
    }

    // The ads network's clock, a frame time a frame (declared before the
    // game, so it outlives the network).
    SteppedClock ads_clock;
    std::unique_ptr<app::WindowedGame> game;
};

}  // namespace test
