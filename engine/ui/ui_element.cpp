#include "engine/ui/ui_element.h"

#include "engine/core/game_object.h"

namespace engine {

namespace {

AnchorSide inherited(AnchorSide own, AnchorSide ancestors) {
    if (own != AnchorSide::inherit) {
        return own;
    }
    // A stretched panel spans the window with the canvas's margins; its
    // contents stay where they sit on it, around its middle.
    return ancestors == AnchorSide::stretch ? AnchorSide::centre : ancestors;
}

}  // namespace

UiAnchor resolved_anchor(const UiElement& element) {
    UiAnchor a = element.anchor;
    const auto unresolved = [&] {
        return a.x == AnchorSide::inherit || a.y == AnchorSide::inherit;
    };
    // The other elements on its own object first (a button's caption is a
    // Text beside the Button), as they are.
    for (const auto& c : element.game_object().components()) {
        const auto* beside = dynamic_cast<const UiElement*>(c.get());
        if (beside && beside != &element && unresolved()) {
            a.x = a.x == AnchorSide::inherit ? beside->anchor.x : a.x;
            a.y = a.y == AnchorSide::inherit ? beside->anchor.y : a.y;
        }
    }
    for (const GameObject* o = element.game_object().parent(); o && unresolved(); o = o->parent()) {
        if (const auto* up = o->get_component<UiElement>()) {
            a.x = inherited(a.x, up->anchor.x);
            a.y = inherited(a.y, up->anchor.y);
        }
    }
    return a;
}

void anchor_tree(GameObject& root, UiAnchor anchor) {
    for (const auto& c : root.components()) {
        if (auto* e = dynamic_cast<UiElement*>(c.get())) {
            e->anchor.x = e->anchor.x == AnchorSide::inherit ? anchor.x : e->anchor.x;
            e->anchor.y = e->anchor.y == AnchorSide::inherit ? anchor.y : e->anchor.y;
        }
    }
    for (GameObject* child : root.children()) {
        anchor_tree(*child, anchor);
    }
}

}  // namespace engine
