#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/rect.h"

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
    void select(engine::GameObject* object) { selected_ = object; }
    // The tree shows only objects whose name holds this text (and what
    // leads to them); typed into the field at the top of the inspector.
    std::string_view filter() const { return filter_.data(); }
    // Where the filter field was drawn last, in window pixels.
    const engine::Rect& filter_field() const { return filter_field_; }

  private:
    void draw_tree(engine::GameObject& object);
    bool matches(const engine::GameObject& object) const;
    void draw_details(engine::GameObject& object);

    bool open_ = false;
    bool hovered_ = false;
    engine::Ref<engine::GameObject> selected_;
    std::array<char, 64> filter_{};
    // The last edit the inspector refused, shown above the fields.
    std::string notice_;
    engine::Rect filter_field_;
};

}  // namespace app
