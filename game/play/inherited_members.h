#pragma once

#include <string>
#include <utility>

#include "engine/reflect/registry.h"

// The twins of the play folder share one implementation in a base class,
// but each registers under its own name with the base's fields and
// operations. A member of the base is a member of the twin, once its
// pointer is converted.
namespace game::inherited {

template <class T, class F, class B>
void field(engine::reflect::ClassBuilder<T>& r, std::string name, F B::*member) {
    r.field(std::move(name), static_cast<F T::*>(member));
}

template <class T, class B>
void op(engine::reflect::ClassBuilder<T>& r, std::string name, void (B::*fn)()) {
    r.op(std::move(name), static_cast<void (T::*)()>(fn));
}

}  // namespace game::inherited
