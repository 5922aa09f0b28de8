/*
 * Keeps builder functions by name and runs one on a newly created root object whenever that
 * template is instantiated.
 */
#include "engine/resources/resources.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

bool Resources::add(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
    return true;
}

bool Resources::has(std::string_view name) const {
    return templates_.find(name) != templates_.end();
}

GameObject* Resources::instantiate(World& world, std::string_view name, Transform* parent) const {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        log_error("Resources: no template named \"" + std::string(name) + "\"");
        return nullptr;
    }
    // Opened before the root exists and held until return, so the root and everything the builder
    // adds are made inside the same construction scope.
    World::ConstructionScope scope(world);
    GameObject& root = world.create(std::string(name), parent ? &parent->game_object() : nullptr);
    it->second(world, root);
    return &root;
}

}  // namespace engine
