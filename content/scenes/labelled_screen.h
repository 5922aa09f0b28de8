#pragma once

#include <string_view>

#include "engine/ui/color.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content {

// A full-screen panel with one centred title: the look of the boot screens
// and of every scene whose own screen is not built yet. Returns the canvas
// root ("Canvas" > "Panel" > "Title").
engine::GameObject& build_labelled_screen(engine::World& world, std::string_view title,
                                          const engine::Color& background);

}  // namespace content
