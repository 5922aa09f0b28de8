/*
 * Offers scene changes with and without a sequence. The delayed and polled forms start a coroutine
 * on the caller, and the other forms pass straight to the scene manager and return.
 */
#include "game/core/transitions.h"

#include <memory>

#include "engine/app/services.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"

namespace game::transitions {

// The name is taken by value so that the coroutine owns it across the wait; a view could outlive
// the caller's string.
engine::Sequence wait_then_load(std::string scene, double delay) {
    co_await engine::wait_seconds(delay);
    engine::scenes().load_scene_async(scene);
}

engine::Sequence load_and_poll(std::string scene, engine::GameObject* loading) {
    // The panel is shown before the first wait, while `loading` is known to
    // be the caller's live panel; it is not touched after a wait.
    const std::shared_ptr<const engine::AsyncLoad> load = engine::scenes().load_scene_async(scene);
    if (loading) {
        loading->set_active(true);
    }
    // The shared handle keeps the load's state readable from frame to frame. A load that is
    // already done ends the sequence without a wait.
    while (!load->done()) {
        co_await engine::next_frame();
    }
}

// The panel is shown before the sequence starts, so the sequence never holds a pointer to it
// during the delay.
void delayed_scene_load(engine::Behaviour& caller, engine::GameObject* loading, std::string scene,
                        double delay) {
    if (loading) {
        loading->set_active(true);
    }
    caller.start_sequence(wait_then_load(std::move(scene), delay));
}

void polled_scene_load(engine::Behaviour& caller, engine::GameObject* loading, std::string scene) {
    caller.start_sequence(load_and_poll(std::move(scene), loading));
}

void direct_async_load(std::string_view scene) {
    engine::scenes().load_scene_async(scene);
}

void immediate_load(std::string_view scene) {
    engine::scenes().load_scene(scene);
}

void immediate_load(int build_index) {
    engine::scenes().load_scene(build_index);
}

}  // namespace game::transitions
