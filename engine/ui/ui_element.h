#pragma once

#include "engine/ui/ui_anchor.h"

#include "engine/core/behaviour.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

namespace engine {

// Base of the retained UI components: a rectangle in canvas pixels. An
// element is visible while its object is active in the hierarchy; hiding a
// panel is deactivating its object. Elements draw in creation order, so a
// panel created after another covers it.
class UiElement : public Behaviour {
  public:
    Rect rect;
    UiAnchor anchor;  // how it holds on in a window that is not 16:9
};

// The anchor an element holds on by: its own, else its nearest ancestor
// element's (a stretched side centres its children), else the centre.
UiAnchor resolved_anchor(const UiElement& element);
// Gives every element under `root` (itself included, hidden ones too) that
// has no anchor of its own this one: for a group of panels that are
// siblings, not nested, but hold on together (a HUD corner).
void anchor_tree(GameObject& root, UiAnchor anchor);

}  // namespace engine
