/*
 * Claims the shared slot through keep_first_instance() on waking, so the first copy and its
 * loads_seen outlive scene loads, and gives the slot back on destruction.
 */
#include "game/dev/dev_keeper.h"

#include "engine/core/world.h"
#include "engine/reflect/registry.h"
#include "game/core/static_instance.h"

namespace game {

DevKeeper* DevKeeper::instance = nullptr;

void DevKeeper::awake() {
    keep_first_instance(instance, *this);
}

void DevKeeper::on_destroy() {
    release_instance(instance, *this);
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<DevKeeper>& r) {
    r.field("loads_seen", &DevKeeper::loads_seen);
}

}  // namespace game
