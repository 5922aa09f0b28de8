#include "engine/ui/ui_navigator.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {

// Elements that are neither button nor toggle are no controls, so collect() skips them.
bool interactable(const UiElement* e) {
    if (const auto* b = dynamic_cast<const Button*>(e)) {
        return b->interactable;
    }
    if (const auto* t = dynamic_cast<const Toggle*>(e)) {
        return t->interactable;
    }
    return false;
}

// What stops a pointer: a visible panel, or another control.
bool covers(const UiElement* e) {
    if (const auto* img = dynamic_cast<const Image*>(e)) {
        return img->color.a > 0.0f && img->blocks_input;
    }
    return dynamic_cast<const Button*>(e) || dynamic_cast<const Toggle*>(e);
}

// Depth first: the object's own Text wins, then children in order, skipping inactive ones. A Text
// with an empty string still ends the search.
const Text* first_text(const GameObject& o) {
    if (const Text* t = o.get_component<Text>()) {
        return t;
    }
    for (const GameObject* c : o.children()) {
        if (!c->active_self()) {
            continue;
        }
        if (const Text* t = first_text(*c)) {
            return t;
        }
    }
    return nullptr;
}

}  // namespace

// The result keeps the world's order, which next and previous then step through.
void UiNavigator::collect(const World& world, std::vector<UiElement*>& out) {
    out.clear();
    const auto& all = world.behaviours();
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto* e = dynamic_cast<UiElement*>(all[i]);
        if (!e || !e->is_active_and_enabled() || !interactable(e) ||
            e->game_object().marked_for_destroy()) {
            continue;
        }
        const float cx = e->rect.center_x();
        const float cy = e->rect.center_y();
        bool covered = false;
        // Later elements draw on top, so only they can cover. Just the centre counts: a button
        // from x 0 to 100 stays reachable under a panel starting at 60.
        for (std::size_t j = i + 1; j < all.size() && !covered; ++j) {
            auto* above = dynamic_cast<UiElement*>(all[j]);
            covered = above && above->is_active_and_enabled() && covers(above) &&
                      above->rect.contains(cx, cy);
        }
        if (!covered) {
            out.push_back(e);
        }
    }
}

// The view points into the component's own string, so use it before that text changes or the
// control goes away.
std::string_view UiNavigator::label_of(const UiElement& control) {
    if (const auto* t = dynamic_cast<const Toggle*>(&control)) {
        if (!t->label.empty()) {
            return t->label;
        }
    }
    const Text* text = first_text(control.game_object());
    return text ? std::string_view(text->text) : std::string_view();
}

bool UiNavigator::press_role(const World& world, ButtonRole role) {
    std::vector<UiElement*> controls;
    collect(world, controls);
    for (UiElement* c : controls) {
        auto* b = dynamic_cast<Button*>(c);
        if (b && b->role == role) {
            return b->click();
        }
    }
    return false;
}

void UiNavigator::clear() {
    focused_.reset();
    return_to_.reset();
    pointed_.reset();
    showing_ = false;
}

void UiNavigator::hover(UiElement* control, bool pointer_moved) {
    if (showing_ && !pointer_moved) {
        return;  // the keys are in charge; a resting pointer says nothing
    }
    if (control && interactable(control)) {
        focused_ = control;
        pointed_ = control;
    } else {
        pointed_.reset();
    }
}

int UiNavigator::pick_default() {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const auto* b = dynamic_cast<const Button*>(controls_[i]);
        if (b && b->is_default) {
            return static_cast<int>(i);
        }
    }
    rects_.clear();
    for (const UiElement* c : controls_) {
        rects_.push_back(c->rect);
    }
    return nav_pick(rects_, -1, NavMove::none);
}

void UiNavigator::apply(World& world, const NavCommands& commands) {
    if (commands.pointer_used) {
        showing_ = false;
    }
    // Collected every frame, so a back key knows which controls were on
    // screen before it: a panel the game shows in answer to Escape (an
    // exit dialog) is not closed again by the same press.
    previous_.swap(controls_);
    collect(world, controls_);
    auto index_of = [&](const UiElement* e) {
        const auto it = std::find(controls_.begin(), controls_.end(), e);
        return it == controls_.end() ? -1 : static_cast<int>(it - controls_.begin());
    };
    // A control kept to be given the focus back that is hidden itself (the
    // menu's PLAY behind the loading panel, gone when the garage follows) is
    // not coming back: the screen that replaced it lights its own default.
    if (return_to_ && !return_to_->is_active_and_enabled()) {
        return_to_.reset();
    }
    // Every frame, keys or not: a dialog that covers the focused control
    // takes the focus; once it goes, the control that opened it has it again.
    if (return_to_ && index_of(return_to_.get()) >= 0 && index_of(focused_.get()) < 0) {
        focused_ = return_to_;
        return_to_.reset();
    } else if (UiElement* f = focused_.get(); f && index_of(f) < 0) {
        const bool covered = f->is_active_and_enabled();
        if (covered) {
            // A dialog over it: the dialog takes the focus, lit on its main
            // button for a player on the keys, so the first key acts on what
            // the player sees; for the pointer's player it stays unlit until
            // a key, as on any screen (the focus followed the hover onto the
            // button that opened it, which says nothing of the keys). A panel
            // with nothing to press (a loading screen) takes it too, and no
            // ring is left on a control nobody can see.
            return_to_ = f;
        }
        // Another screen: lit on its default for a player on the keys, for
        // the pointer's player nothing until a key.
        focused_ = showing_ && !controls_.empty()
                       ? controls_[static_cast<std::size_t>(pick_default())]
                       : nullptr;
    } else if (showing_ && !f && !return_to_ && !controls_.empty()) {
        // A new screen for a player on the keys: its default is lit at once.
        focused_ = controls_[static_cast<std::size_t>(pick_default())];
    }
    if (!commands.any_key()) {
        return;
    }
    if (controls_.empty()) {
        focused_.reset();
        return;
    }
    if (commands.move != NavMove::none) {
        for (UiElement* c : controls_) {
            auto* b = dynamic_cast<Button*>(c);
            if (b && b->pressed_by_move == commands.move) {
                showing_ = true;
                b->click();
                return;
            }
        }
    }
    if (commands.back) {
        for (UiElement* c : controls_) {
            const bool was_there =
                std::find(previous_.begin(), previous_.end(), c) != previous_.end();
            auto* b = dynamic_cast<Button*>(c);
            if (was_there && b && b->role == ButtonRole::back) {
                focused_ = c;
                b->click();
                return;
            }
        }
        return;
    }
    rects_.clear();
    for (const UiElement* c : controls_) {
        rects_.push_back(c->rect);
    }
    // With the ring hidden the key starts where the player last saw the
    // pointer light a control, else on the screen's default; either way it
    // acts, so the first Enter after the mouse presses and the first arrow
    // moves.
    int at = index_of(showing_ ? focused_.get() : pointed_.get());
    if (at < 0) {
        at = pick_default();
    }
    focused_ = controls_[static_cast<std::size_t>(at)];
    showing_ = true;
    if (commands.move != NavMove::none) {
        at = nav_pick(rects_, at, commands.move);
        focused_ = controls_[static_cast<std::size_t>(at)];
    }
    if (commands.press) {
        UiElement* c = focused_.get();
        if (auto* b = dynamic_cast<Button*>(c)) {
            b->click();
        } else if (auto* t = dynamic_cast<Toggle*>(c)) {
            t->press();
        }
    }
}

}  // namespace engine
