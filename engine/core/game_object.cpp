#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::uint64_t id)
    : world_(world),
      id_(id),
      token_(std::make_shared<LifeToken>()),
      name_(std::move(name)),
      transform_(*this) {}

GameObject::~GameObject() {
    token_->alive = false;
}

bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->active_self_) {
            return false;
        }
    }
    return true;
}

bool GameObject::kept_across_loads() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o->kept_) {
            return true;
        }
    }
    return false;
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) {
        return;
    }
    active_self_ = active;
    world_.on_activation_changed(*this);
}

// The hierarchy is a tree within one world in every build: a cycle would
// make every walk up the parents (activity, world poses) loop for ever, and
// an object under another world's object would outlive or dangle from it.
void GameObject::set_parent(GameObject* parent) {
    GM_CHECK(parent != this, "an object cannot be its own parent");
    GM_CHECK(!parent || &parent->world_ == &world_, "an object's parent lives in another world");
    for (GameObject* p = parent; p; p = p->parent_) {
        GM_CHECK(p != this, "re-parenting under a descendant would make a cycle");
    }
    if (parent_ == parent) {
        return;
    }
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    transform_.moved();  // a new chain above it
    world_.on_activation_changed(*this);
}

// Depth first: a match deep under the first child wins over a later direct child.
GameObject* GameObject::find_child(std::string_view name) const {
    for (GameObject* c : children_) {
        if (c->name_ == name) {
            return c;
        }
        if (GameObject* deeper = c->find_child(name)) {
            return deeper;
        }
    }
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Behaviour> component) {
    GM_CHECK(component, "attach needs a component");
    Behaviour& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_.on_component_added(c);
}

}  // namespace engine
