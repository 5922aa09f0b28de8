#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Behaviour;
}

// Small steps every menu screen takes. A scene field left unset (or whose
// object is gone) makes its step do nothing rather than fail: the screen
// goes on with the rest of what the player asked for.
namespace game::menus {

// Plays `clip` once on the audio source of the screen's own object.
void play_on_own_source(engine::Behaviour& screen, const engine::AudioClipPtr& clip);

// Shows or hides a scene object.
inline void set_shown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->set_active(shown);
    }
}

// The interstitial a screen asks for when the player leaves it (menus,
// level and results screens alike). A scene opened straight from the
// command line has no ad manager (it lives in the start-up scene); the
// screen then goes on without the ad, and the log says so the same way
// whichever screen asked.
void show_interstitial();

// Element i of a scene-configured list, or null when the list is too short.
inline engine::GameObject* element(const std::vector<engine::Ref<engine::GameObject>>& list,
                                   int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(i)].get();
}

}  // namespace game::menus
