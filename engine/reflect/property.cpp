/*
 * Holds one process-wide list of engine properties and hands those of a given name to a callback
 * until it returns false.
 */
#include "engine/reflect/property.h"

#include <vector>

namespace engine::reflect {

void add_core_properties(std::vector<PropertyInfo>& out);

namespace {
// Built on first use, so the core properties precede any added by static initialisers.
std::vector<PropertyInfo>& properties() {
    static std::vector<PropertyInfo> p = [] {
        std::vector<PropertyInfo> v;
        add_core_properties(v);
        return v;
    }();
    return p;
}
}  // namespace

bool add_property(PropertyInfo property) {
    properties().push_back(std::move(property));
    return true;
}

void for_each_property(std::string_view name, const std::function<bool(const PropertyInfo&)>& fn) {
    for (const auto& p : properties()) {
        if (p.name == name && !fn(p)) {
            return;
        }
    }
}

}  // namespace engine::reflect
