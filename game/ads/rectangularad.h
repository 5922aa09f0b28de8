#pragma once

#include "engine/core/behaviour.h"

namespace game {

// Shows the rectangle ad while its object is shown: each showing requests a
// fresh one at the bottom left, each hiding destroys it.
class Rectangularad : public engine::Behaviour {
  public:
    void on_enable() override;
    void on_disable() override;
};

}  // namespace game
