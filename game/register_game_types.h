#pragma once

#include "engine/reflect/registry.h"

namespace game {

// Adds every class, record and enumeration of the game layer to r, in a
// fixed order. Adding them again replaces them, so calling it twice is
// harmless.
void register_classes(engine::reflect::Registry& r);

}  // namespace game
