#pragma once

#include <string_view>

#include "engine/event/event.h"
#include "engine/ui/canvas.h"
#include "engine/ui/color.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine

// The pieces the menu scenes are laid out from, in the 1920 x 1080
// reference canvas. Elements draw in creation order, so what is made later
// covers what was made before; a dialog or loading panel is therefore made
// after the screens it covers.
namespace content::menu_ui {

namespace palette {
inline constexpr engine::Color ink{0.95f, 0.93f, 0.88f, 1.0f};
inline constexpr engine::Color muted{0.72f, 0.72f, 0.70f, 1.0f};
inline constexpr engine::Color accent{0.96f, 0.62f, 0.12f, 1.0f};  // the rally orange
inline constexpr engine::Color cash{0.55f, 0.90f, 0.45f, 1.0f};
inline constexpr engine::Color danger{0.90f, 0.25f, 0.20f, 1.0f};
inline constexpr engine::Color shade{0.0f, 0.0f, 0.0f, 0.55f};
// Opaque: a dialog's card hides the screen under it, its title and all.
inline constexpr engine::Color dialog{0.11f, 0.12f, 0.14f, 1.0f};
inline constexpr engine::Color button{0.22f, 0.24f, 0.27f, 0.95f};
inline constexpr engine::Color button_hot{0.96f, 0.62f, 0.12f, 1.0f};
inline constexpr engine::Color primary{0.86f, 0.45f, 0.08f, 1.0f};
}  // namespace palette

inline constexpr engine::Rect k_full = engine::k_canvas_rect;

// An object with a coloured rectangle.
engine::GameObject& panel(engine::World& w, engine::GameObject* parent, std::string_view name,
                          const engine::Rect& rect, const engine::Color& color);
// An object with a text.
engine::Text& label(engine::World& w, engine::GameObject* parent, std::string_view name,
                    const engine::Rect& rect, std::string_view text, float size,
                    const engine::Color& color = palette::ink,
                    engine::TextAlign align = engine::TextAlign::center);
// A button with its label on the same object.
engine::Button& button(engine::World& w, engine::GameObject* parent, std::string_view name,
                       const engine::Rect& rect, std::string_view text, float size = 44.0f,
                       const engine::Color& color = palette::button);

// A full-screen shade with a centred box, a title and a message; the box's
// buttons are added by the caller. Returns the dialog's root.
engine::GameObject& dialog(engine::World& w, engine::GameObject* parent, std::string_view name,
                           std::string_view title, std::string_view message);
// The rectangle of button `index` of `count` along a dialog box's foot.
engine::Rect dialog_button_rect(int index, int count);

// A full-screen cover shown while the next screen is prepared.
engine::GameObject& loading_panel(engine::World& w, engine::GameObject* parent,
                                  std::string_view name);

}  // namespace content::menu_ui
