/*
 * Raises on_click only for a button that is visible, interactable and not marked for destruction.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"

namespace engine {

bool Button::click() {
    if (!interactable || !is_active_and_enabled() || game_object().marked_for_destroy()) {
        return false;
    }
    on_click.invoke();
    return true;
}

}  // namespace engine
