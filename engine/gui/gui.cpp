/*
 * Forwards immediate-mode controls to the GUI backend held in services(), gated by a flag that
 * begin_pass() raises and end_pass() lowers. Controls share a changed flag, which begin_pass()
 * clears and an operated button, slider or toggle sets.
 */
#include "engine/gui/gui.h"

#include "engine/app/services.h"
#include "engine/gui/gui_backend.h"

namespace engine::gui {
namespace {
bool g_changed = false;
bool g_in_pass = false;
Color g_label_color = colors::white;

// Looked up afresh for each control; null covers both a closed pass and a missing backend.
GuiBackend* backend() {
    return g_in_pass ? services().gui : nullptr;
}
}  // namespace

bool button(const Rect& r, std::string_view text) {
    GuiBackend* b = backend();
    const bool pressed = b && b->button(r, text);
    g_changed = g_changed || pressed;
    return pressed;
}

void box(const Rect& r, std::string_view text) {
    if (GuiBackend* b = backend()) {
        b->box(r, text);
    }
}

void label(const Rect& r, std::string_view text) {
    if (GuiBackend* b = backend()) {
        b->label(r, text, g_label_color);
    }
}

float horizontal_slider(const Rect& r, float value, float min, float max) {
    GuiBackend* b = backend();
    if (!b) {
        return value;
    }
    const float v = b->horizontal_slider(r, value, min, max);
    // A result differing from the argument counts as operated: 0.5 returned as 0.7 sets the flag,
    // while an equal value leaves an earlier control's true in place.
    g_changed = g_changed || v != value;
    return v;
}

bool toggle(const Rect& r, bool value, std::string_view text) {
    GuiBackend* b = backend();
    if (!b) {
        return value;
    }
    const bool v = b->toggle(r, value, text);
    g_changed = g_changed || v != value;
    return v;
}

bool changed() {
    return g_changed;
}
void set_changed(bool value) {
    g_changed = value;
}
// Hands out the shared colour itself; begin_pass() does not restore it, so an assignment lasts
// into later passes.
Color& label_color() {
    return g_label_color;
}

void begin_pass() {
    g_in_pass = true;
    g_changed = false;
    if (GuiBackend* b = services().gui) {
        b->begin_pass();
    }
}

void end_pass() {
    if (GuiBackend* b = services().gui) {
        b->end_pass();
    }
    g_in_pass = false;
}

}  // namespace engine::gui
