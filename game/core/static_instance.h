#pragma once

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

// The static-instance pattern the game's screens and managers share: a
// class keeps `static T* instance` and goes through these, so every one
// of them claims and gives the slot back the same way.

// A screen: the one awoken last is the instance.
template <class T>
void take_instance(T*& slot, T& self) {
    slot = &self;
}

// A manager that lives across scene loads: the first one stays the
// instance (with its state); a copy a later scene brings destroys itself.
// True when `self` is the instance.
template <class T>
bool keep_first_instance(T*& slot, T& self) {
    if (slot && slot != &self) {
        self.game_object().world().destroy(self.game_object());
        return false;
    }
    slot = &self;
    self.game_object().world().keep_across_loads(self.game_object());
    return true;
}

// From on_destroy(): the slot empties only if it still names `self`, so a
// screen destroyed after its successor woke leaves the successor in place.
template <class T>
void release_instance(T*& slot, const T& self) {
    if (slot == &self) {
        slot = nullptr;
    }
}

}  // namespace game
