#pragma once

#include <string_view>

#include "engine/ui/canvas.h"
#include "engine/ui/color.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

// The retained-UI pieces the gameplay and results scenes are built from,
// on the 1920 x 1080 canvas.
namespace content::widgets {

inline constexpr engine::Rect k_full_screen = engine::k_canvas_rect;

// An object with a coloured Image.
engine::GameObject& panel(engine::World& world, engine::GameObject* parent, std::string_view name,
                          const engine::Rect& rect, const engine::Color& color);

// An object with a Text.
engine::Text& label(engine::World& world, engine::GameObject* parent, std::string_view name,
                    const engine::Rect& rect, std::string_view text, float size,
                    const engine::Color& color = engine::colors::white,
                    engine::TextAlign align = engine::TextAlign::center);

// A Button with its caption as a child Text ("Label").
engine::Button& button(engine::World& world, engine::GameObject* parent, std::string_view name,
                       const engine::Rect& rect, std::string_view caption,
                       const engine::Color& color, float caption_size = 40.0f);

// A full-screen panel saying the next scene is on its way, hidden until a
// screen leaves.
engine::GameObject& loading_panel(engine::World& world, engine::GameObject* parent,
                                  const engine::Color& background);

}  // namespace content::widgets
