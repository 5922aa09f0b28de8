#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {
class SettingsScreen;
}

namespace content {

// The settings panel (hidden) under `parent`, on its own object with its
// SettingsScreen and click voice; made after what it must cover. The
// caller adds the button that opens it.
game::SettingsScreen& build_settings_panel(engine::World& world, engine::GameObject* parent);

}  // namespace content
