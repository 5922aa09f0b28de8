/*
 * Walks the world's PlayerAvatar components and returns the first object that is active in its
 * hierarchy, or null.
 */
#include "engine/core/player_avatar.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

GameObject* PlayerAvatar::find_active(const World& world) {
    for (PlayerAvatar* a : world.find_components<PlayerAvatar>()) {
        GameObject& o = a->game_object();
        if (o.active_in_hierarchy()) {
            return &o;
        }
    }
    return nullptr;
}

}  // namespace engine
