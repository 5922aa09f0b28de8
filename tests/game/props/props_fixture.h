/*
 * Gives each prop test its own session, which the test advances by hand. A derived SetUp must call
 * this one before anything else, because world() and frame() go through the session it creates.
 * The log capture is cleared after that, so logged() finds no start-up lines.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/session.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace test {

// A headless session with an empty world, stepped one frame at a time.
class PropsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        session = std::make_unique<app::Session>(app::Session::Config{});
        engine::log().clear_capture();
    }
    engine::World& world() { return session->engine().world(); }
    void frame(double dt = 1.0 / 60.0) { session->engine().run_frame(dt); }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            frame(dt);
        }
    }
    bool logged(const std::string& text) const {
        for (const auto& l : engine::log().captured()) {
            if (l.text == text) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<app::Session> session;
};

}  // namespace test
