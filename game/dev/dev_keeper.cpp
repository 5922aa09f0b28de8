#include "game/dev/dev_keeper.h"

#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace game {

DevKeeper* DevKeeper::instance = nullptr;

void DevKeeper::awake() {
    if (instance && instance != this) {
        game_object().world().destroy(game_object());
        return;
    }
    instance = this;
    game_object().world().keep_across_loads(game_object());
}

void DevKeeper::on_destroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<DevKeeper>& r) {
    r.field("loads_seen", &DevKeeper::loads_seen);
}

}  // namespace game
