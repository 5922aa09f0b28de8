#pragma once

#include <cstdint>

namespace engine {

// The frame's clock. Game time is scaled and capped; unscaled time is real
// (or, headless, the fixed frame time the runner chose).
struct Time {
    static constexpr double k_fixed_step = 0.02;            // seconds of game time per physics step
    static constexpr double k_max_frame_dt = 1.0 / 3.0;     // a stall counts as at most this much
    static constexpr int k_max_fixed_steps_per_frame = 50;  // beyond this the backlog is dropped

    double time = 0.0;            // game seconds since start (scaled)
    double unscaled_time = 0.0;   // real seconds since start
    double delta = 0.0;           // scaled frame time
    double unscaled_delta = 0.0;  // real frame time, uncapped
    double time_scale = 1.0;
    double fixed_time = 0.0;  // game time at the current fixed step
    double fixed_accumulator = 0.0;
    std::uint64_t frame_count = 0;
    bool in_fixed_step = false;

    // What behaviours read as "the frame time": the fixed step inside
    // fixed_update(), the scaled frame time elsewhere.
    float delta_time() const { return static_cast<float>(in_fixed_step ? k_fixed_step : delta); }
    float fixed_delta_time() const { return static_cast<float>(k_fixed_step); }
    float since_start() const { return static_cast<float>(time); }
};

}  // namespace engine
