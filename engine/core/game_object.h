#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/life_token.h"
#include "engine/core/transform.h"

namespace engine {

class World;

namespace detail {

// Whether T, or a class between it and Behaviour, declares the callback: the
// member pointer's class is then that class instead of Behaviour. An
// override T hides (private) is not seen; every one in the game is public.
template <class T>
constexpr bool declares_update = requires {
    requires !std::is_same_v<decltype(&T::update), void (Behaviour::*)()>;
};
template <class T>
constexpr bool declares_late_update = requires {
    requires !std::is_same_v<decltype(&T::late_update), void (Behaviour::*)()>;
};
template <class T>
constexpr bool declares_fixed_update = requires {
    requires !std::is_same_v<decltype(&T::fixed_update), void (Behaviour::*)()>;
};
template <class T>
constexpr bool declares_gui = requires {
    requires !std::is_same_v<decltype(&T::on_gui), void (Behaviour::*)()>;
};

}  // namespace detail

// A node of the scene: name, tag, active flag, a transform, children and the
// components that give it behaviour. Objects are created and destroyed only
// through their World, which owns them.
class GameObject {
  public:
    GameObject(World& world, std::string name, std::uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return world_; }
    std::uint64_t id() const { return id_; }
    const LifeTokenPtr& life_token() const { return token_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    // The object's own flag, as showing and hiding set it.
    bool active_self() const { return active_self_; }
    // True when this object and every ancestor are active.
    bool active_in_hierarchy() const;
    // Shows or hides the object; lifecycle callbacks follow at once (see behaviour.h).
    void set_active(bool active);

    bool marked_for_destroy() const { return marked_for_destroy_; }
    bool kept_across_loads() const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_.at(index); }
    const std::vector<GameObject*>& children() const { return children_; }
    // Prefer Transform::set_parent, which keeps the world pose.
    void set_parent(GameObject* parent);
    // Depth-first search of the subtree below (not including) this object.
    GameObject* find_child(std::string_view name) const;

    template <class T, class... Args>
    T& add_component(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>, "components derive from Behaviour");
        // An override left out of the list would never be called: refused
        // here rather than found missing in play.
        static_assert(
            !detail::declares_update<T> || has_phase(T::frame_phases(), FramePhase::update),
            "this behaviour overrides update() but its frame_phases() leaves it out");
        static_assert(
            !detail::declares_late_update<T> ||
                has_phase(T::frame_phases(), FramePhase::late_update),
            "this behaviour overrides late_update() but its frame_phases() leaves it out");
        static_assert(
            !detail::declares_fixed_update<T> ||
                has_phase(T::frame_phases(), FramePhase::fixed_update),
            "this behaviour overrides fixed_update() but its frame_phases() leaves it out");
        static_assert(!detail::declares_gui<T> || has_phase(T::frame_phases(), FramePhase::gui),
                      "this behaviour overrides on_gui() but its frame_phases() leaves it out");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->phases_ = T::frame_phases();
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* get_component() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }

    // This object first, then its subtree depth-first.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy()) {
            return nullptr;
        }
        if (T* own = get_component<T>()) {
            return own;
        }
        for (GameObject* c : children_) {
            if (T* t = c->get_component_in_children<T>(include_inactive)) {
                return t;
            }
        }
        return nullptr;
    }

    template <class T>
    T* get_component_in_parent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->get_component<T>()) {
                return t;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

  private:
    friend class World;
    void attach(std::unique_ptr<Behaviour> component);

    World& world_;
    std::uint64_t id_;
    LifeTokenPtr token_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool marked_for_destroy_ = false;
    bool kept_ = false;
    bool pending_activation_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
};

}  // namespace engine
