/*
 * Builds a static screen as a chain of three objects in the given world, the middle one carrying
 * the background image and the innermost the text.
 */
#include "content/scenes/labelled_screen.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"

namespace content {

engine::GameObject& build_labelled_screen(engine::World& world, std::string_view title,
                                          const engine::Color& background) {
    constexpr engine::Rect k_full = engine::k_canvas_rect;
    auto& canvas = world.create("Canvas");
    auto& panel = world.create("Panel", &canvas);
    auto& image = panel.add_component<engine::Image>();
    image.rect = k_full;
    image.color = background;
    auto& label = world.create("Title", &panel);
    auto& text = label.add_component<engine::Text>();
    // The box spans y = 440 to 640, so its middle is at 540; changing the height alone would shift
    // that middle.
    text.rect = {0.0f, 440.0f, engine::k_canvas_width, 200.0f};
    // A string_view does not convert to std::string implicitly, hence the explicit copy.
    text.text = std::string(title);
    text.font_size = 96.0f;
    return canvas;
}

}  // namespace content
