/*
 * Builds the menus' panels, texts, buttons, dialogs and loading cover from engine UI components.
 * Panels and texts are handed on to the gameplay widgets, while buttons are put together here in a
 * different shape. A dialog is a full-screen root with its card and texts as children; the caller
 * then adds buttons to that root with rectangles from dialog_button_rect, which reads the same box
 * constants and so stays aligned with the card.
 */
#include "content/scenes/menu_widgets.h"

#include "content/scenes/play_widgets.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace content::menu_ui {

namespace {
// Centred on the canvas: 510 + 900 / 2 = 960 and 300 + 480 / 2 = 540.
constexpr engine::Rect k_dialog_box{510.0f, 300.0f, 900.0f, 480.0f};
constexpr float k_dialog_button_width = 300.0f;
constexpr float k_dialog_button_height = 110.0f;
}  // namespace

// The gameplay scenes' panel and label, with the menus' own default colours.
engine::GameObject& panel(engine::World& w, engine::GameObject* parent, std::string_view name,
                          const engine::Rect& rect, const engine::Color& color) {
    return widgets::panel(w, parent, name, rect, color);
}

engine::Text& label(engine::World& w, engine::GameObject* parent, std::string_view name,
                    const engine::Rect& rect, std::string_view text, float size,
                    const engine::Color& color, engine::TextAlign align) {
    return widgets::label(w, parent, name, rect, text, size, color, align);
}

// The caption's Text sits beside the Button, whereas widgets::button puts it on a child named
// "Label", so a search for that child finds nothing here. The highlight is one fixed palette
// colour, whatever base colour is passed.
engine::Button& button(engine::World& w, engine::GameObject* parent, std::string_view name,
                       const engine::Rect& rect, std::string_view text, float size,
                       const engine::Color& color) {
    auto& o = w.create(std::string(name), parent);
    auto& b = o.add_component<engine::Button>();
    b.rect = rect;
    b.color = color;
    b.highlight_color = palette::button_hot;
    auto& t = o.add_component<engine::Text>();
    t.rect = rect;
    t.text = std::string(text);
    t.font_size = size;
    t.color = palette::ink;
    return b;
}

engine::GameObject& dialog(engine::World& w, engine::GameObject* parent, std::string_view name,
                           std::string_view title, std::string_view message) {
    // The shade takes every press outside the box, so nothing behind the
    // dialog can change while it is open.
    auto& root = panel(w, parent, name, k_full, palette::shade);
    root.get_component<engine::Image>()->above_ad_views = true;
    panel(w, &root, "Box", k_dialog_box, palette::dialog);
    panel(w, &root, "Stripe", {k_dialog_box.x, k_dialog_box.y, k_dialog_box.width, 10.0f},
          palette::accent);
    label(w, &root, "Heading", {k_dialog_box.x, k_dialog_box.y + 40.0f, k_dialog_box.width, 80.0f},
          title, 60.0f);
    label(w, &root, "Message",
          {k_dialog_box.x + 50.0f, k_dialog_box.y + 130.0f, k_dialog_box.width - 100.0f, 150.0f},
          message, 38.0f, palette::muted);
    return root;
}

// `index` counts from 0. Two buttons take 2 * 300 + 60 = 660, so the row starts at 510 + (900 -
// 660) / 2 = 630 and they stand at x 630 and 990, y 620. Three would take 1020 and stick out of
// the 900 wide box by 60 on each side.
engine::Rect dialog_button_rect(int index, int count) {
    const float gap = 60.0f;
    const float total =
        static_cast<float>(count) * k_dialog_button_width + static_cast<float>(count - 1) * gap;
    const float x0 = k_dialog_box.x + (k_dialog_box.width - total) * 0.5f;
    return {x0 + static_cast<float>(index) * (k_dialog_button_width + gap),
            k_dialog_box.y + k_dialog_box.height - k_dialog_button_height - 50.0f,
            k_dialog_button_width, k_dialog_button_height};
}

// Returned still active, unlike widgets::loading_panel, so a caller that wants the cover only
// later has to hide it.
engine::GameObject& loading_panel(engine::World& w, engine::GameObject* parent,
                                  std::string_view name) {
    auto& root = panel(w, parent, name, k_full, {0.05f, 0.05f, 0.06f, 1.0f});
    label(w, &root, "Text", {0.0f, 470.0f, engine::k_canvas_width, 140.0f}, "LOADING...", 90.0f,
          palette::accent);
    label(w, &root, "Hint", {0.0f, 610.0f, engine::k_canvas_width, 60.0f},
          "Tip: cash from every finished level buys the trucks in the garage", 34.0f,
          palette::muted);
    return root;
}

}  // namespace content::menu_ui
