#pragma once

#include <string>

#include "engine/event/event.h"
#include "engine/ui/ui_element.h"

namespace engine {

class Toggle : public UiElement {
  public:
    Event<bool> on_value_changed;
    bool interactable = true;
    std::string label;

    bool is_on() const { return is_on_; }
    // Raises on_value_changed only when the value changes.
    void set_is_on(bool on);
    // What a press does: flips the value when the toggle can be seen.
    bool press();

  private:
    bool is_on_ = false;
};

}  // namespace engine
