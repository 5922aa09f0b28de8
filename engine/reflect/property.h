#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/value.h"

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace engine::reflect {

// An engine property reachable by name at the end of a path (position,
// active, text, velocity...). The getter receives the object the path
// reached and, when the path reached a component, that component; it gives
// nothing when the property does not apply there, so several facilities can
// offer the same name (a wheel's rpm, a body's speed).
struct PropertyInfo {
    std::string name;
    std::function<std::optional<Value>(GameObject&, Behaviour*)> get;
    // Empty for read-only properties. Returns false with a reason on bad input.
    std::function<bool(GameObject&, Behaviour*, std::string_view, std::string*)> set;
};

// Returns true so a file can register from a static initialiser.
bool add_property(PropertyInfo property);
// Every registered property of that name, in registration order.
void for_each_property(std::string_view name, const std::function<bool(const PropertyInfo&)>& fn);

}  // namespace engine::reflect
