#pragma once

// Shared by the window benchmarks: the game's window on SDL's offscreen
// driver, the process's memory, and the reference pass that every render
// figure is printed beside, so a ratio carries over to a machine with more
// or fewer cores than this one.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "app/window/windowed_game.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/store/progress_store.h"

namespace bench {

using clock_type = std::chrono::steady_clock;

inline double seconds_since(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// Processor time of every thread of this process so far, in seconds.
inline double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor time of the calling thread so far, in seconds: on the window's
// thread that is the game, the submission and the driver's serial vertex
// work, which the raster threads cannot take over.
inline double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Chooses the last level of both sets and a six-wheeler, the busiest course
// and the most bodies and meshes. A fresh store names no level, and a
// gameplay scene without one builds no course and shows no vehicle.
inline void choose_busiest_level(engine::Engine& engine) {
    if (engine::ProgressStore* store = engine.store()) {
        store->set_int("Level", 20);
        store->set_int("Levelsnow", 20);
        store->set_int("Vehicle", 7);
    }
}

// A field of /proc/self/status in megabytes (VmRSS now, VmHWM the peak).
inline double status_mb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == field) {
            double kb = 0.0;
            in >> kb;
            return kb / 1024.0;
        }
        std::getline(in, key);
    }
    return 0.0;
}
inline double rss_mb() {
    return status_mb("VmRSS:");
}
inline double peak_rss_mb() {
    return status_mb("VmHWM:");
}

// SDL's offscreen driver, unless GM_BENCH_VIDEODRIVER names another (x11
// under Xvfb measures what presenting to a real window adds).
inline std::unique_ptr<app::WindowedGame> start_window(int width, int height, std::string& error) {
    const char* driver = std::getenv("GM_BENCH_VIDEODRIVER");
    setenv("SDL_VIDEODRIVER", driver != nullptr && driver[0] != '\0' ? driver : "offscreen", 1);
    app::WindowedGame::Config config;
    config.width = width;
    config.height = height;
    config.audio = false;
    return app::WindowedGame::start(std::move(config), error);
}

// Waits until the driver has drawn everything asked of it, so a time taken
// after it is the frame's whole cost and not only its submission.
inline void finish_gpu() {
    glFinish();
}

// A full-screen quad with the standard lit material under a sun without
// shadows: the least a lit frame costs on this device.
class ReferencePass {
  public:
    ReferencePass() {
        engine::World::ConstructionScope scope(world_);
        auto& cam_object = world_.create("ReferenceCamera");
        auto& cam = cam_object.add_component<engine::Camera>();
        cam.projection = engine::Camera::Projection::orthographic;
        cam.orthographic_size = 1.0f;
        cam.clear = engine::Camera::Clear::solid_color;
        cam.background = engine::Color{1.0f, 0.0f, 1.0f, 1.0f};
        auto& quad = world_.create("ReferenceQuad");
        quad.transform().set_local_position({0.0f, 0.0f, 5.0f});
        // The plane faces +y; turned to face the camera, which looks along +z.
        quad.transform().set_local_euler_angles({-90.0f, 0.0f, 0.0f});
        quad.transform().set_local_scale({8.0f, 1.0f, 3.0f});
        auto& mesh = quad.add_component<engine::MeshRenderer>();
        mesh.shape = engine::MeshShape::plane;
        mesh.material.color = engine::Color{0.6f, 0.55f, 0.5f, 1.0f};
        mesh.material.smoothness = 0.5f;
        mesh.cast_shadows = false;
        auto& sun = world_.create("ReferenceSun");
        sun.transform().set_local_euler_angles({30.0f, 20.0f, 0.0f});
        sun.add_component<engine::Light>().shadows = false;
    }

    // One pass into the window, waited for. Seconds.
    double draw(engine::GlRenderer& renderer) {
        const auto t0 = clock_type::now();
        renderer.render_world(world_, 0.0);
        finish_gpu();
        return seconds_since(t0);
    }

    // True when the quad covers the window (no background colour shows at
    // the corners or the middle), so the reference measures what it says.
    bool covers(int width, int height) {
        std::vector<std::uint8_t> rgba;
        if (!engine::read_window_pixels(width, height, rgba)) {
            return false;
        }
        auto magenta = [&](int x, int y) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)) *
                                  4;
            return rgba[i] > 240 && rgba[i + 1] < 15 && rgba[i + 2] > 240;
        };
        return !magenta(0, 0) && !magenta(width - 1, height - 1) && !magenta(width / 2, height / 2);
    }

  private:
    engine::World world_;
};

}  // namespace bench
