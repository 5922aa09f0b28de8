/*
 * Draws a two-column grid of test buttons and sends each press straight to the shared native
 * bridge. The constructor and update() both size the buttons from the screen, and on_gui() derives
 * all positions from that stored size.
 */
#include "game/ads/gui_manager.h"

#include "engine/app/application.h"
#include "engine/app/services.h"
#include "engine/gui/gui.h"
#include "engine/reflect/registry.h"
#include "game/ads/android_dialog_and_toast_binding.h"

namespace game {

namespace {

constexpr float k_margin = 10.0f;  // left and top edge of the first column and row
constexpr float k_gap = 20.0f;     // between one column or row and the next

// Null until a bridge has started, which is why each press tests the result.
AndroidDialogAndToastBinding* bridge() {
    return AndroidDialogAndToastBinding::instance;
}

}  // namespace

GuiManager::GuiManager() {
    compute_button_size();
}

void GuiManager::compute_button_size() {
    const engine::Application* app = engine::services().app;
    if (!app) {
        return;  // made outside a running engine: the first frame sizes it
    }
    ButtonHeight = static_cast<float>(app->screen_height / 5);
    ButtonWidth = static_cast<float>(app->screen_width / 2 - 20);
}

void GuiManager::update() {
    compute_button_size();
}

void GuiManager::on_gui() {
    // The controls keep the skin's own white tint.
    const float w = ButtonWidth;
    const float h = ButtonHeight;
    // The gap counts from the screen edge: the 10 margin plus 10 between buttons. With w = 940 the
    // first column spans 10 to 950 and the second 960 to 1900.
    const float second_column = w + k_gap;
    const float second_row = h + k_gap;
    // Two button heights plus the top margin and two spaces of 10. With h = 216 the rows start at
    // 10, 236 and 462.
    const float third_row = 2.0f * h + 3.0f * k_margin;
    if (engine::gui::button({k_margin, k_margin, w, h}, "Short Toast")) {
        if (auto* b = bridge()) {
            b->toastShort("Test Message");
        }
    }
    if (engine::gui::button({second_column, k_margin, w, h}, "Long Toast")) {
        if (auto* b = bridge()) {
            b->toastLong("Test Message");
        }
    }
    if (engine::gui::button({k_margin, second_row, w, h}, "Dialog Box With One Button")) {
        if (auto* b = bridge()) {
            // Each dialog has its own tag, so the bridge's log lines show which one was answered.
            b->dialogBoxWithOneButton("Test Title", "Test Message", "OK", "", "Tag 001");
        }
    }
    if (engine::gui::button({second_column, second_row, w, h}, "Dialog Box With Two Buttons")) {
        if (auto* b = bridge()) {
            b->dialogBoxWithTwoButtons("Test Title", "Test Message", "Yes", "No",
                                       "test_dialog_icon", "Tag 002");
        }
    }
    if (engine::gui::button({k_margin, third_row, w, h}, "Dialog Box With Three Buttons")) {
        if (auto* b = bridge()) {
            b->dialogBoxWithThreeButtons("Test Title", "Test Message", "Yes", "No", "Neutral",
                                         "test_dialog_icon", "Tag 003");
        }
    }
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<GuiManager>& r) {
    // update() recomputes both sizes while an application exists, so a value set by name lasts
    // only until the next update.
    r.field("ButtonHeight", &GuiManager::ButtonHeight);
    r.field("ButtonWidth", &GuiManager::ButtonWidth);
}

}  // namespace game
