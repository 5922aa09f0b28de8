#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/registry.h"
#include "engine/reflect/value.h"

namespace engine {
class World;
}

namespace engine::reflect {

// Where a path led: a registered field (typed storage), an object, a
// component, or a named engine property of an object or component.
//
// Path grammar: CLASS or CLASS#N (the Nth live instance in creation order,
// counted from 1), then any of `.NAME` (a registered field, else an engine
// property), `[i]` (an array element, from 0) and `/N` (child N of an
// object, from 0). References are followed implicitly when a step needs the
// object or component behind them.
struct Location {
    enum class Kind { field, object, component, property };
    Kind kind = Kind::object;
    const TypeInfo* type = nullptr;   // field
    void* address = nullptr;          // field
    GameObject* object = nullptr;     // object, component, property
    Behaviour* component = nullptr;   // component; property (optional)
    const ClassInfo* cls = nullptr;   // component, when registered
    const FieldInfo* info = nullptr;  // field, when reached by name (its measure)
    std::string property;             // property
};

// Classes are named as `classes` knows them (the running engine's:
// engine::classes()).
bool resolve(const World& world, const Registry& classes, std::string_view path, Location& out,
             std::string& error);
// The object a location stands for: an object, a component's object, or the
// target of a reference field. Null when it is an unset reference.
GameObject* object_of(const Location& loc);
bool read(const Location& loc, Value& out, std::string& error);
bool write(const Location& loc, std::string_view text, std::string& error);

}  // namespace engine::reflect
