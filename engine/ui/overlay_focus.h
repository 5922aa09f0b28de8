#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/button_role.h"
#include "engine/ui/nav_commands.h"
#include "engine/ui/rect.h"

namespace engine {

// Keyboard and controller focus for buttons drawn anew every frame (the
// services' dialogs and ads, the immediate-mode GUI), which have no object
// to hold a focus. A button is known by the order it is drawn in; the
// buttons a later fill covers at their centre (a modal dialog's dimmed
// screen) are out of reach, as they are for the pointer.
//
// Per frame: begin(commands), then for each thing drawn cover() or
// button(), which answers whether the keys pressed it, then end(), which
// moves the focus for the next frame. Back presses the first reachable
// button drawn with ButtonRole::back.
//
// The pointer hides the ring. The first key after it acts at once on the
// button the ring would be on: the one the pointer was over, else the
// dialog's main button (the biggest, the first in reading order among
// equals). Enter presses it, an arrow moves from it.
class OverlayFocus {
  public:
    // Dialogs and ads (modal): each new set of buttons takes the focus, lit,
    // on its main button, so its first key acts. A screen's own buttons
    // (the immediate-mode GUI) wait for the first key to show the ring.
    explicit OverlayFocus(bool modal = false) : modal_(modal) {}

    void begin(const NavCommands& commands);
    void cover(const Rect& r);
    // True when this button is pressed by the keys in this frame. `hovered`:
    // the pointer is over it.
    bool button(const Rect& r, ButtonRole role, bool hovered = false);
    void end();

    // Whether the button drawn n-th this frame holds the focus ring.
    bool focused(int ordinal) const { return showing_ && ordinal == focus_; }
    // The ordinal the next button() call will get.
    int next_ordinal() const { return static_cast<int>(drawn_.size()); }
    // Reachable buttons in the last finished frame: keys belong to them.
    bool has_buttons() const { return reachable_last_ > 0; }
    void clear();

  private:
    struct Drawn {
        Rect rect;
        bool is_button;
        bool back;
        bool hovered;
    };
    bool modal_;
    NavCommands commands_;
    std::vector<Drawn> drawn_;
    std::vector<Rect> rects_;
    std::vector<int> ordinals_;
    int focus_ = -1;
    bool showing_ = false;
    bool pressed_ = false;
    int press_ordinal_ = -1;  // the button the keys press in this frame
    int back_last_ = -1;      // the last frame's back button
    int hovered_last_ = -1;   // the last frame's button under the pointer
    int default_last_ = -1;   // the last frame's main button
    int reachable_last_ = 0;
    std::size_t signature_ = 0;  // the last frame's buttons, to notice a new dialog
};

}  // namespace engine
