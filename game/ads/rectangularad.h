#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace game {

// Shows the rectangle ad while its object is shown: each showing requests a
// fresh one at the bottom left, each hiding destroys it.
class Rectangularad : public engine::Behaviour {
  public:
    void on_enable() override;
    void on_disable() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<Rectangularad>& r);

}  // namespace game
