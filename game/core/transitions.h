#pragma once

#include <string>
#include <string_view>

#include "engine/sequence/sequence.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

// How every screen leaves for another scene. Each sequence is started on the
// caller, so it belongs to the caller's object: hiding or destroying that
// object before the load is requested cancels the load, and the scene change
// the load brings ends the sequence together with the object.
namespace game::transitions {

// Delayed scene load: shows the loading panel (if any) at once, then waits
// `delay` seconds of game time — stalling while the time scale is 0 — and
// requests an asynchronous load of `scene`. Nothing watches the load.
// Callers do their own first steps (click, interstitial) before calling.
void delayed_scene_load(engine::Behaviour& caller, engine::GameObject* loading, std::string scene,
                        double delay);

// Polled scene load: requests an asynchronous load of `scene` at once, shows
// the loading panel (if any), then checks once a frame until the load is
// done. It counts frames, not seconds, so it completes at time scale 0.
void polled_scene_load(engine::Behaviour& caller, engine::GameObject* loading, std::string scene);

// Direct asynchronous load: the request alone, no panel, no wait.
void direct_async_load(std::string_view scene);

// Immediate load: the scene replaces the current one at the start of the
// next frame.
void immediate_load(std::string_view scene);
void immediate_load(int build_index);

// The two timed sequences above, for callers that must start them
// themselves (after further steps of their own).
engine::Sequence wait_then_load(std::string scene, double delay);
engine::Sequence load_and_poll(std::string scene, engine::GameObject* loading);

}  // namespace game::transitions
