/*
 * Passes the enable and disable callbacks on to two events, both registered by name so they can be
 * reached from outside.
 */
#include "game/play/invoke_events.h"

#include "engine/reflect/registry.h"

namespace game {

void InvokeEvents::on_enable() {
    onEnable.invoke();
}

void InvokeEvents::on_disable() {
    onDisable.invoke();
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<InvokeEvents>& r) {
    r.field("onEnable", &InvokeEvents::onEnable);
    r.field("onDisable", &InvokeEvents::onDisable);
}

}  // namespace game
