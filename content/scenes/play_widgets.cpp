/*
 * Creates the coloured panels, texts, captioned buttons and loading cover that scenes lay out on
 * the canvas. Each function makes a new object under the given parent and fills in its component,
 * with button and loading_panel building on label and panel. Rectangles are canvas coordinates,
 * not offsets from the parent's rectangle.
 */
#include "content/scenes/play_widgets.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace content::widgets {

engine::GameObject& panel(engine::World& world, engine::GameObject* parent, std::string_view name,
                          const engine::Rect& rect, const engine::Color& color) {
    engine::GameObject& o = world.create(std::string(name), parent);
    auto& image = o.add_component<engine::Image>();
    image.rect = rect;
    image.color = color;
    return o;
}

engine::Text& label(engine::World& world, engine::GameObject* parent, std::string_view name,
                    const engine::Rect& rect, std::string_view text, float size,
                    const engine::Color& color, engine::TextAlign align) {
    engine::GameObject& o = world.create(std::string(name), parent);
    auto& t = o.add_component<engine::Text>();
    t.rect = rect;
    t.text = std::string(text);
    t.font_size = size;
    t.color = color;
    t.align = align;
    return t;
}

engine::Button& button(engine::World& world, engine::GameObject* parent, std::string_view name,
                       const engine::Rect& rect, std::string_view caption,
                       const engine::Color& color, float caption_size) {
    engine::GameObject& o = world.create(std::string(name), parent);
    auto& b = o.add_component<engine::Button>();
    b.rect = rect;
    b.color = color;
    // Red, green and blue each gain 0.12 and stop at 1, so 0.78 becomes 0.90 and 0.95 becomes 1.0;
    // alpha gains nothing.
    b.highlight_color =
        glm::min(color + engine::Color(0.12f, 0.12f, 0.12f, 0.0f), engine::Color(1.0f));
    // The caption gets its own copy of the rectangle, so code that moves the button later must
    // move the caption too.
    label(world, &o, "Label", rect, caption, caption_size);
    return b;
}

engine::GameObject& loading_panel(engine::World& world, engine::GameObject* parent,
                                  const engine::Color& background) {
    engine::GameObject& o = panel(world, parent, "Loading", k_full_screen, background);
    label(world, &o, "Text", {0.0f, 470.0f, engine::k_canvas_width, 140.0f}, "LOADING...", 96.0f);
    // Hiding the root hides the text with it; the caller keeps the returned object to switch on.
    o.set_active(false);
    return o;
}

}  // namespace content::widgets
