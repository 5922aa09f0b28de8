#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace game {

// Development singleton kept across scene loads: a second copy removes
// itself while waking, as the game's long-lived managers do.
class DevKeeper : public engine::Behaviour {
  public:
    int loads_seen = 0;

    void awake() override;
    void on_destroy() override;

    static DevKeeper* instance;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<DevKeeper>& r);

}  // namespace game
