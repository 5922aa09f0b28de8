#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button_role.h"
#include "engine/ui/nav_commands.h"
#include "engine/ui/ui_element.h"

namespace engine {

class World;

// Keyboard and controller focus for the retained UI, for every screen at
// once: no screen registers anything. The controls it moves among are the
// active, interactable Buttons and Toggles a pointer could press at their
// centre, that is those of the frontmost panel (a panel drawn later covers
// the ones under it). Arrows and the d-pad move, Enter and A press the
// focused control, Escape and B press the panel's back control (a Button
// whose role is ButtonRole::back and that was on screen before the key
// went down). The focus is
// shown only while the player uses keys; the pointer hides it. The first
// key after the pointer (or the first key of all) acts at once on the
// control the ring would be on: the hovered one, else the screen's default
// (a default Button, else the biggest, the first in reading order among
// equals). Enter presses it, an arrow moves from it: a key never goes only
// to showing the ring, so no press is lost. While the ring shows, a new
// screen lights its default at once, so the player sees where Enter goes.
// A panel that covers the focused control (a dialog) takes the focus, and
// gives it back when it closes.
//
// apply() acts between frames, as a pointer click does.
class UiNavigator {
  public:
    void apply(World& world, const NavCommands& commands);
    // The focused control while the ring is shown, else null.
    UiElement* focused() const { return showing_ ? focused_.get() : nullptr; }
    // Forgets the focus (the scene changed, or the keys belong elsewhere).
    void clear();
    // A key went to a dialog above the retained UI (the terms' Accept): the
    // player is on the keys, so the screen under it, or the one it leads
    // to, lights its default when the dialog goes, as any new screen does.
    void keys_used_above() { showing_ = true; }
    // What the pointer is on this frame (null: nothing a key could press).
    // While the ring is hidden, or when the pointer moved, the focus follows
    // it, so the ring and the hover never sit on two controls, and the next
    // key acts there.
    void hover(UiElement* control, bool pointer_moved);
    // Presses the first reachable Button of this role; false when there is none.
    static bool press_role(const World& world, ButtonRole role);

    // The controls focus moves among, in creation order.
    static void collect(const World& world, std::vector<UiElement*>& out);
    // The text a control shows: a Toggle's label, or the first Text on the
    // control's object or below it.
    static std::string_view label_of(const UiElement& control);

  private:
    // The control to start from among `controls_`: a default Button, else
    // the biggest.
    int pick_default();

    Ref<UiElement> focused_;
    // The control a panel drawn over it took the focus from: it gets it
    // back when that panel goes.
    Ref<UiElement> return_to_;
    // The control under the pointer in the last frame drawn, if any.
    Ref<UiElement> pointed_;
    bool showing_ = false;
    std::vector<UiElement*> controls_;  // reused every call, so keys allocate nothing
    std::vector<UiElement*> previous_;  // the last frame's (compared by address only)
    std::vector<Rect> rects_;
};

}  // namespace engine
