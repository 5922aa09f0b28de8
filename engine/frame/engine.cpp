#include "engine/frame/engine.h"

#include <algorithm>

#include "engine/app/services.h"
#include "engine/core/check.h"
#include "engine/gui/gui.h"

namespace engine {

Engine::Engine(Config config)
    : config_(config),
      classes_(config.classes ? config.classes : &own_classes_),
      // The world reaches templates through services(), which hands out a
      // mutable pointer; nothing instantiating a template changes the set.
      resources_(const_cast<Resources*>(config.resources ? config.resources : &own_resources_)),
      world_(),
      scenes_(world_, config.scenes ? *config.scenes : own_scenes_) {
    GM_CHECK(!services().world, "only one Engine exists at a time");
    if (!config_.audio) {
        config_.audio = &recorded_audio_;
    }
    world_.sequences().set_clock(&time_);
    bind_services();
}

Engine::~Engine() {
    // Objects unload while services are still reachable, so on_destroy() may
    // use them.
    world_.destroy_all();
    world_.sequences().cancel_all();
    services() = Services{};
}

void Engine::bind_services() {
    Services& s = services();
    s.world = &world_;
    s.time = &time_;
    s.input = &input_;
    s.store = config_.store;
    s.audio = config_.audio;
    s.scenes = &scenes_;
    s.app = &app_;
    s.resources = resources_;
    s.classes = classes_;
    s.gui = config_.gui;
    s.files = config_.files ? config_.files : &memory_files_;
}

void Engine::set_store(ProgressStore* store) {
    config_.store = store;
    services().store = store;
}

void Engine::set_gui(GuiBackend* gui) {
    config_.gui = gui;
    services().gui = gui;
}

Attachment Engine::add_system(EngineSystem* system) {
    GM_CHECK(system, "add_system needs a system");
    GM_CHECK(std::find(systems_.begin(), systems_.end(), system) == systems_.end(),
             "this system is already attached to the Engine");
    systems_.push_back(system);
    return Attachment(
        [](void* host, void* item) {
            static_cast<Engine*>(host)->remove_system(static_cast<EngineSystem*>(item));
        },
        this, system);
}

void Engine::remove_system(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// The frame, in this order (the only place the order is written down):
//
//  1. Replace the scene if a load finished.
//  2. Deliver queued service events (ads SDK, Android callbacks, dialogs),
//     in the order they were raised.
//     -- While a system suspends the game (a full-screen ad is up), the
//        frame stops here and only draws the overlay: no game time passes,
//        no scene is replaced. The first frame after counts an ordinary
//        frame time, not the time spent suspended.
//  3. Read input.
//  4. Advance time: delta = min(real frame time, 1/3 s) x time scale.
//  5. start() for behaviours that have not started.
//  6. Fixed steps while the accumulator holds 0.02 s: fixed_update(), the
//     physics step, trigger and contact callbacks.
//  7. update().
//  8. Resume sequences waiting for a frame, for seconds that have passed, or
//     for a predicate that now holds.
//  9. late_update().
// 10. Render, then the GUI pass (on_gui()).
// 11. Resume sequences waiting for the end of the frame.
// 12. Destroy what was marked for destruction.
void Engine::run_frame(double real_dt) {
    bind_services();

    // 2 (checked first so a suspended frame replaces no scene).
    auto deliver = [this] {
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            systems_[i]->deliver_events();
        }
    };
    auto any_suspends = [this] {
        return std::any_of(systems_.begin(), systems_.end(),
                           [](const EngineSystem* s) { return s->suspends_game(); });
    };
    if (any_suspends()) {
        deliver();
        suspended_ = any_suspends();
        if (suspended_) {
            for (EngineSystem* s : systems_) {
                s->draw_suspended();
            }
            was_suspended_ = true;
            return;
        }
    }
    suspended_ = false;

    // 1.
    scenes_.frame_start();
    // 2. In the frame that ends a suspension this is the second delivery:
    // it carries only what the first one's handlers queued (a reload after
    // the ad closed), never an event twice.
    deliver();

    // 3.
    input_.begin_frame();

    // 4. A frame right after a suspension counts an ordinary frame time.
    if (was_suspended_) {
        real_dt = std::min(real_dt, 1.0 / 60.0);
        was_suspended_ = false;
    }
    real_dt = std::max(real_dt, 0.0);
    time_.unscaled_delta = real_dt;
    time_.unscaled_time += real_dt;
    time_.delta = std::min(real_dt, Time::k_max_frame_dt) * time_.time_scale;
    time_.time += time_.delta;
    ++time_.frame_count;

    // 5.
    world_.run_start();

    // 6.
    time_.fixed_accumulator += time_.delta;
    int steps = 0;
    while (time_.fixed_accumulator >= Time::k_fixed_step) {
        if (++steps > Time::k_max_fixed_steps_per_frame) {
            time_.fixed_accumulator = 0.0;  // drop the backlog rather than spiral
            break;
        }
        time_.fixed_accumulator -= Time::k_fixed_step;
        time_.fixed_time += Time::k_fixed_step;
        time_.in_fixed_step = true;
        world_.run_fixed_update();
        {
            // Trigger and contact callbacks run inside the step.
            const World::WalkScope walk(world_);
            for (std::size_t i = 0; i < systems_.size(); ++i) {
                systems_[i]->physics_step(Time::k_fixed_step);
            }
        }
        time_.in_fixed_step = false;
    }

    // 7.
    world_.run_update();
    // 8.
    {
        const World::WalkScope walk(world_);
        world_.sequences().resume_frame_waits();
    }
    // 9.
    world_.run_late_update();

    // 10.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        systems_[i]->render();
    }
    gui::begin_pass();
    world_.run_gui();
    gui::end_pass();

    // 11.
    {
        const World::WalkScope walk(world_);
        world_.sequences().resume_end_of_frame();
    }
    // 12.
    world_.flush_destroyed();
}

}  // namespace engine
