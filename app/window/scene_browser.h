#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

// The windowed game's inspector (F1): the scene's objects as a tree, and
// for the chosen object its transform, its active flag and every field its
// game components registered, editable while the game runs. It allocates
// while open; closed it costs nothing.
class SceneBrowser {
  public:
    void toggle() { open_ = !open_; }
    bool open() const { return open_; }
    void draw(engine::World& world);
    // True when the pointer is over the inspector, so the game must not
    // take the click.
    bool wants_pointer() const { return hovered_; }
    engine::GameObject* selected() const { return selected_.get(); }

  private:
    void draw_tree(engine::GameObject& object);
    void draw_details(engine::GameObject& object);

    bool open_ = false;
    bool hovered_ = false;
    engine::Ref<engine::GameObject> selected_;
};

}  // namespace app
