#pragma once

#include <string>

#include "engine/event/event.h"
#include "engine/ui/button_role.h"
#include "engine/ui/color.h"
#include "engine/ui/nav_commands.h"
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
    // The screen's main action (the results' highlighted NEXT): the keys'
    // focus starts here rather than on the biggest control.
    bool is_default = false;
    // An arrow key that presses this button wherever the focus is, instead
    // of moving the focus: a screen that browses (the garage's trucks)
    // answers Left and Right as the player expects.
    NavMove pressed_by_move = NavMove::none;

    // Returns false (and does nothing) when the button is hidden or not interactable.
    bool click();
};

}  // namespace engine
