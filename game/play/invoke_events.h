#pragma once

#include "engine/core/behaviour.h"
#include "engine/event/event.h"
#include "engine/reflect/registry.h"

namespace game {

// Lets the scene hang actions on an object being shown or hidden.
class InvokeEvents final : public engine::Behaviour {
  public:
    engine::Event<> onEnable;
    engine::Event<> onDisable;

    void on_enable() override;
    void on_disable() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<InvokeEvents>& r);

}  // namespace game
