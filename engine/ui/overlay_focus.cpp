#include "engine/ui/overlay_focus.h"

#include <functional>

namespace engine {

void OverlayFocus::begin(const NavCommands& commands) {
    commands_ = commands;
    drawn_.clear();
    pressed_ = false;
    if (commands.pointer_used) {
        showing_ = false;
    }
    // Keys act on the buttons the last frame drew; a dialog draws the same
    // buttons in the same order from one frame to the next.
    press_ordinal_ = -1;
    if (commands.back && back_last_ >= 0) {
        focus_ = back_last_;
        showing_ = true;
        press_ordinal_ = back_last_;
    } else if ((commands.press || commands.move != NavMove::none) && reachable_last_ > 0) {
        if (!showing_ || focus_ < 0) {
            // The ring was hidden: the key starts where the pointer was, else
            // on the main button, and acts there at once.
            focus_ = hovered_last_ >= 0 ? hovered_last_ : default_last_;
            showing_ = true;
        }
        if (commands.press) {
            press_ordinal_ = focus_;
        }
    }
}

void OverlayFocus::cover(const Rect& r) {
    drawn_.push_back(Drawn{r, false, false, false});
}

bool OverlayFocus::button(const Rect& r, ButtonRole role, bool hovered) {
    const int ordinal = next_ordinal();
    drawn_.push_back(Drawn{r, true, role == ButtonRole::back, hovered});
    if (pressed_ || ordinal != press_ordinal_) {
        return false;
    }
    pressed_ = true;
    return true;
}

void OverlayFocus::end() {
    rects_.clear();
    ordinals_.clear();
    std::size_t signature = 0;
    int back = -1;
    int hovered = -1;
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        if (!drawn_[i].is_button) {
            continue;
        }
        const Rect& r = drawn_[i].rect;
        bool covered = false;
        for (std::size_t j = i + 1; j < drawn_.size() && !covered; ++j) {
            covered = drawn_[j].rect.contains(r.center_x(), r.center_y());
        }
        if (covered) {
            continue;
        }
        if (drawn_[i].back && back < 0) {
            back = static_cast<int>(i);
        }
        if (drawn_[i].hovered) {
            hovered = static_cast<int>(i);
        }
        rects_.push_back(r);
        ordinals_.push_back(static_cast<int>(i));
        signature =
            signature * 31u + i * 7u + std::hash<float>{}(r.x) * 3u + std::hash<float>{}(r.y);
    }
    reachable_last_ = static_cast<int>(rects_.size());
    if (signature != signature_) {
        // Another dialog: its buttons are not the last one's. A modal one
        // takes the focus on its main button, lit, so its first key acts
        // on what the player sees.
        signature_ = signature;
        focus_ = -1;
        if (modal_ && !rects_.empty()) {
            focus_ = ordinals_[static_cast<std::size_t>(nav_pick(rects_, -1, NavMove::none))];
            showing_ = true;
        }
    }
    hovered_last_ = hovered;
    if (rects_.empty()) {
        default_last_ = -1;
        back_last_ = -1;
        focus_ = -1;
        showing_ = false;
        return;
    }
    int at = -1;
    for (std::size_t k = 0; k < ordinals_.size(); ++k) {
        if (ordinals_[k] == focus_) {
            at = static_cast<int>(k);
        }
    }
    back_last_ = back;
    default_last_ = ordinals_[static_cast<std::size_t>(nav_pick(rects_, -1, NavMove::none))];
    if (!commands_.any_key() || commands_.back || pressed_) {
        return;
    }
    if (at < 0) {
        // Other buttons than the ones the key was meant for: it starts on
        // these ones' main button.
        at = nav_pick(rects_, -1, NavMove::none);
        focus_ = ordinals_[static_cast<std::size_t>(at)];
    }
    showing_ = true;
    if (commands_.move != NavMove::none) {
        at = nav_pick(rects_, at, commands_.move);
        focus_ = ordinals_[static_cast<std::size_t>(at)];
    }
}

void OverlayFocus::clear() {
    focus_ = -1;
    back_last_ = -1;
    hovered_last_ = -1;
    default_last_ = -1;
    showing_ = false;
    reachable_last_ = 0;
}

}  // namespace engine
