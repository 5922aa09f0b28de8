#pragma once

#include "engine/core/behaviour.h"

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

}  // namespace game
