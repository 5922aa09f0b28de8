#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;
class World;

// Templates loaded by name: builders that fill a fresh root object with
// children and components. Content registers them into the session's
// own templates when the game is assembled; the Engine shows them to the
// world through engine::resources().
class Resources {
  public:
    using TemplateBuilder = std::function<void(World& world, GameObject& root)>;

    // A second template with the same name replaces the first. Returns true.
    bool add(std::string name, TemplateBuilder builder);
    bool has(std::string_view name) const;

    // Creates the template's root (named after the template) under parent and
    // activates it like a scene build. Unknown names log an error and give
    // nullptr.
    GameObject* instantiate(World& world, std::string_view name, Transform* parent = nullptr) const;

  private:
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
};

}  // namespace engine
