/*
 * Keeps the descriptions that paths and messages look up by name or type. Records and enumerations
 * share one program-wide map, while each Registry owns its list of classes. Lookups go by exact
 * type and return null when nothing is registered.
 */
#include "engine/reflect/registry.h"

#include <map>
#include <memory>

#include "engine/core/world.h"

namespace engine::reflect {

namespace {
std::map<std::type_index, std::unique_ptr<TypeInfo>>& records() {
    // Created on first use, so registration from a static initialiser in another file works too.
    static std::map<std::type_index, std::unique_ptr<TypeInfo>> m;
    return m;
}
}  // namespace

const TypeInfo* record_type(std::type_index type) {
    auto it = records().find(type);
    return it == records().end() ? nullptr : it->second.get();
}

TypeInfo& record_slot(std::type_index type) {
    auto& slot = records()[type];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
    }
    return *slot;
}

ClassInfo& Registry::class_slot(std::type_index type) {
    for (ClassInfo& c : classes_) {
        if (c.type == type) {
            // Reset in place, so the entry keeps its address and position, but pointers to its old
            // fields and operations become invalid.
            c = ClassInfo{};
            return c;
        }
    }
    return classes_.emplace_back();
}

const ClassInfo* Registry::find(std::string_view name) const {
    for (const auto& c : classes_) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

const ClassInfo* Registry::class_of(const Behaviour& component) const {
    const std::type_index t = typeid(component);
    for (const auto& c : classes_) {
        if (c.type == t) {
            return &c;
        }
    }
    return nullptr;
}

std::vector<Behaviour*> Registry::instances(const World& world, const ClassInfo& cls) const {
    std::vector<Behaviour*> out;
    for (Behaviour* b : world.behaviours()) {
        // Objects marked for destruction are not counted, so #N shifts: once the first of three is
        // marked, the former #2 becomes #1. Instances of derived classes do not count either.
        if (!b->game_object().marked_for_destroy() && std::type_index(typeid(*b)) == cls.type) {
            out.push_back(b);
        }
    }
    return out;
}

bool Registry::send_message(World& world, std::string_view object_name, std::string_view op,
                            std::string_view arg) const {
    for (const auto& o : world.objects()) {
        if (o->marked_for_destroy() || o->name() != object_name) {
            continue;
        }
        bool called = false;
        for (const auto& c : o->components()) {
            const ClassInfo* cls = class_of(*c);
            const OpInfo* info = cls ? cls->find_op(op) : nullptr;
            if (info) {
                std::string error;
                // The call stands left of || so that it runs even when an earlier component has
                // already answered.
                called = info->call(*c, arg, &error) || called;
            }
        }
        // Only the first live object with the name is tried, even if it lacks the operation.
        return called;
    }
    return false;
}

}  // namespace engine::reflect
