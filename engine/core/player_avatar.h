#pragma once

#include "engine/core/behaviour.h"

namespace engine {

class GameObject;
class World;

// Declares its object to be what the player steers (the game puts it on
// the vehicle it hands the player). While an active one exists and time
// runs, the window gives the arrows to it rather than to the UI, and an
// occlusion fade without a target keeps it in sight. It does nothing of
// its own; the engine never guesses the player from a name or a tag.
class PlayerAvatar final : public Behaviour {
  public:
    // The first active object of the world that carries one, or null.
    static GameObject* find_active(const World& world);
};

}  // namespace engine
