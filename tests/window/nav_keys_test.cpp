// From keys and a controller to the UI's navigation commands, and where a
// move lands among the controls of a screen. Pure logic, no window.
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/key_code.h"
#include "engine/platform/nav_keys.h"
#include "engine/ui/nav_commands.h"

namespace {

using engine::NavMove;
using engine::Rect;

TEST(NavPick, MovesGoToTheNearestControlThatWayAndWrapPastTheLast) {
    // A column of three wide buttons and a small one right of the middle.
    const std::vector<Rect> r = {
        {700, 200, 500, 120},  // 0 Play (biggest)
        {700, 400, 500, 100},  // 1 Garage
        {700, 600, 500, 100},  // 2 Quit
        {1300, 410, 100, 80},  // 3 a small settings button beside Garage
    };
    struct Case {
        int from;
        NavMove move;
        int lands;
    };
    const Case cases[] = {
        {-1, NavMove::none, 0},  // nothing focused: the main (biggest) control
        {0, NavMove::down, 1},  {1, NavMove::down, 2},
        {2, NavMove::down, 0},   // wraps to the top
        {0, NavMove::up, 2},     // and the other way
        {1, NavMove::right, 3},  // in line beats nearer diagonals
        {3, NavMove::left, 1},  {3, NavMove::down, 2},
        {2, NavMove::next, 3},  {0, NavMove::previous, 3},
        {3, NavMove::next, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::nav_pick(r, c.from, c.move), c.lands)
            << "from " << c.from << " move " << static_cast<int>(c.move);
    }
    EXPECT_EQ(engine::nav_pick({}, -1, NavMove::down), -1);
    const std::vector<Rect> one = {{0, 0, 10, 10}};
    EXPECT_EQ(engine::nav_pick(one, 0, NavMove::left), 0) << "alone, it stays";
}

TEST(NavKeysFromDevices, EdgesNotLevelsAHeldArrowRepeatsAndTheControllerCounts) {
    engine::NavKeys keys;
    engine::DeviceState d;
    const float dt = 1.0f / 60.0f;
    EXPECT_FALSE(keys.read(d, dt).any_key());

    d.keys[engine::key::down_arrow] = true;
    EXPECT_EQ(keys.read(d, dt).move, NavMove::down);
    int repeats = 0;
    for (int i = 0; i < 60; ++i) {  // a second held
        repeats += keys.read(d, dt).move == NavMove::down ? 1 : 0;
    }
    // Nothing for the first 0.45 s, then one each 0.12 s.
    EXPECT_GE(repeats, 4);
    EXPECT_LE(repeats, 5);
    d.keys[engine::key::down_arrow] = false;
    EXPECT_EQ(keys.read(d, dt).move, NavMove::none);

    d.keys[engine::key::tab] = true;
    d.keys[engine::key::left_shift] = true;
    EXPECT_EQ(keys.read(d, dt).move, NavMove::previous);
    d.keys = {};

    d.pad.connected = true;
    d.pad.left_x = 0.9f;
    EXPECT_EQ(keys.read(d, dt).move, NavMove::right) << "the stick as a d-pad";
    d.pad.left_x = 0.3f;  // inside the threshold: let go
    keys.read(d, dt);
    d.pad.south = true;
    const engine::NavCommands a = keys.read(d, dt);
    EXPECT_TRUE(a.press);
    EXPECT_FALSE(keys.read(d, dt).press) << "held A presses once";
    d.pad.south = false;
    d.pad.east = true;
    EXPECT_TRUE(keys.read(d, dt).back);
    d.pad.east = false;
    d.pad.start = true;
    EXPECT_TRUE(keys.read(d, dt).pause);
    d.pad.start = false;

    d.keyboard_captured = true;  // a tool's text field types
    d.keys[engine::key::return_key] = true;
    EXPECT_FALSE(keys.read(d, dt).any_key());
    d.keyboard_captured = false;
    d.keys = {};
    keys.read(d, dt);
    d.mouse_position = {40.0f, 40.0f};
    EXPECT_TRUE(keys.read(d, dt).pointer_used);
    EXPECT_FALSE(keys.read(d, dt).pointer_used) << "a pointer at rest is not in use";
}

}  // namespace
