#pragma once

#include <string>

#include "engine/event/event.h"
#include "engine/ui/button_role.h"
#include "engine/ui/color.h"
#include "engine/ui/ui_element.h"

namespace engine {

// A pressable rectangle. Its label is usually a Text on the same object or a
// child. click() is what a press does: it acts only while the button can be
// seen and is interactable, as a player could not press it otherwise.
class Button : public UiElement {
  public:
    Event<> on_click;
    bool interactable = true;
    // What the keys take it for; see ButtonRole. The builder of the screen says it.
    ButtonRole role = ButtonRole::none;
    Color color{0.25f, 0.27f, 0.30f, 0.95f};
    Color highlight_color{0.35f, 0.45f, 0.55f, 1.0f};

    // Returns false (and does nothing) when the button is hidden or not interactable.
    bool click();
};

}  // namespace engine
