// Every button of a screen's card or dialog stands inside the box drawn
// behind it: a button hanging below its card reads as belonging to the
// screen under the menu.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/engine_fixture.h"

namespace {

// The first object of that name in creation order, hidden ones too.
engine::GameObject* named(engine::World& world, const std::string& name) {
    for (const auto& o : world.objects()) {
        if (o->name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

// Counts the buttons under `o` and checks each lies inside `box`.
int expect_buttons_inside(const engine::GameObject& o, const engine::Rect& box) {
    int found = 0;
    if (const auto* b = o.get_component<engine::Button>()) {
        ++found;
        const engine::Rect& r = b->rect;
        EXPECT_TRUE(r.x >= box.x && r.y >= box.y && r.x + r.width <= box.x + box.width &&
                    r.y + r.height <= box.y + box.height)
            << o.name() << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) {
        found += expect_buttons_inside(o.child(i), box);
    }
    return found;
}

class PanelBounds : public test::EngineFixture {
  protected:
    PanelBounds() { make_engine({.game_scenes = true}); }
};

TEST_F(PanelBounds, EveryButtonOfADialogOrMenuIsInsideItsCard) {
    struct Case {
        const char* scene;
        const char* panel;  // its child "Card" is the box
        int buttons;
    };
    const Case cases[] = {
        {"GamePlayNight", "PauseMenu", 4},   {"GamePlaySnow", "PauseMenu", 4},
        {"Game Over", "RateDialog", 2},      {"Game Over", "LevelSkippedDialog", 1},
        {"Game Over Snow", "RateDialog", 2}, {"Game Over", "Card", 3},
    };
    store.set_int("Level", 1);
    store.set_int("Levelsnow", 1);
    store.set_int("Vehicle", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.panel);
        ASSERT_TRUE(eng->scenes().load_now(c.scene));
        engine::GameObject* panel = named(world(), c.panel);
        ASSERT_NE(panel, nullptr);
        const engine::GameObject* card = panel->find_child("Card");
        const engine::Image* box = (card ? card : panel)->get_component<engine::Image>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(expect_buttons_inside(*panel, box->rect), c.buttons);
    }
}

}  // namespace
