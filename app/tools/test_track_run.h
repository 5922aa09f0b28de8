#pragma once

#include "app/session.h"

namespace game {
class OffroadCarController;
}

namespace app {

// A garage vehicle on the test track, driven through the keyboard state,
// one fixed frame at a time: what the measuring tools (a tap's response, a
// wall hit) share before each measures its own way.
class TestTrackRun {
  public:
    static constexpr double k_dt = 1.0 / 60.0;

    // Builds the track with vehicle `number` (1-7) on it.
    explicit TestTrackRun(int number);

    // The vehicle's drive controller; null when the track or the vehicle
    // could not be built, and then nothing else may be called.
    game::OffroadCarController* drive() const { return drive_; }
    engine::DeviceState& keys() { return session_.devices(); }
    engine::Engine& engine() { return session_.engine(); }
    void frame() { session_.engine().run_frame(k_dt); }
    float speed() const;
    // One frame, then the throttle held until the vehicle goes `target` m/s
    // or `most_seconds` pass; the throttle stays held.
    void run_up(float target, float most_seconds);

  private:
    Session session_;
    game::OffroadCarController* drive_ = nullptr;
};

}  // namespace app
