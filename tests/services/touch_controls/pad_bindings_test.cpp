// The controller's binding table: what a stored value reads as, which
// buttons can be bound, clashes, and reset.
#include <gtest/gtest.h>

#include "engine/input/key_code.h"
#include "engine/platform/device_state.h"
#include "engine/store/memory_store.h"
#include "services/touch_controls/pad_bindings.h"
#include "support/log_lines.h"

namespace {

using touch_controls::PadBindings;
using Action = PadBindings::Action;
namespace key = engine::key;

TEST(PadBindings, AStoredValueThatIsNoBindableButtonReadsAsTheDefaultWithOneLogLine) {
    struct Case {
        int stored;
        int read;  // as Retry reads it
        bool logged;
    };
    const Case cases[] = {
        {0, key::pad_west, false},  // missing: the default, nothing to tell
        {key::pad_left_shoulder, key::pad_left_shoulder, false},
        {key::pad_right_trigger, key::pad_right_trigger, false},
        {key::pad_east, key::pad_west, true},   // B is the way back
        {key::pad_start, key::pad_west, true},  // Start pauses
        {key::pad_back, key::pad_west, true},
        {key::space, key::pad_west, true},         // a keyboard key
        {key::pad_last + 1, key::pad_west, true},  // past the controller's codes
        {-7, key::pad_west, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::MemoryStore store;
        // The value goes straight into the store because bind would turn down codes such as
        // pad_east, and the reader has to cope with them anyway.
        store.set_int("Pad.Retry", c.stored);
        // The log outlives each case, so lines captured from an earlier case would otherwise be
        // counted here.
        engine::log().clear_capture();
        // One counter spans the three reads. With -7 stored, each read returns pad_west but only
        // one line may appear, so the counter must not be declared inside the loop.
        int told = 0;
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(PadBindings::button(&store, Action::retry, &told), c.read);
        }
        EXPECT_EQ(
            test::count_logged({"PadBindings: \"Pad.Retry\" holds", test::LogMatch::How::start}),
            c.logged ? 1 : 0)
            << "once, not once a frame";
    }
    EXPECT_EQ(PadBindings::button(nullptr, Action::accelerate), key::pad_right_trigger);
}

TEST(PadBindings, BindingRefusesReservedButtonsAndClashesAreSeenFromBothSides) {
    engine::MemoryStore store;
    EXPECT_FALSE(PadBindings::bind(store, Action::handbrake, key::pad_east));
    EXPECT_FALSE(PadBindings::bind(store, Action::handbrake, key::mouse0));
    // Nothing has been stored under this key, and a missing int reads as 0, so any other value
    // would mean a refused bind had written.
    EXPECT_EQ(store.get_int("Pad.Handbrake"), 0) << "nothing stored for a refused button";
    // Action::count stands for no clash. The store is still empty here, so this compares the
    // default buttons.
    for (std::size_t i = 0; i < PadBindings::k_count; ++i) {
        EXPECT_EQ(PadBindings::clash(&store, static_cast<Action>(i)), Action::count)
            << "the defaults are all different";
    }

    // A button already in use is accepted: bind does not prevent a clash, clash only reports it.
    // Retry has nothing stored, so its default must take part in the comparison.
    ASSERT_TRUE(PadBindings::bind(store, Action::recover, key::pad_west));  // Retry's X
    EXPECT_EQ(PadBindings::clash(&store, Action::recover), Action::retry);
    EXPECT_EQ(PadBindings::clash(&store, Action::retry), Action::recover);
    EXPECT_EQ(PadBindings::clash(&store, Action::handbrake), Action::count);

    // A second stored binding gives reset more than one action to restore.
    ASSERT_TRUE(PadBindings::bind(store, Action::handbrake, key::pad_dpad_down));
    PadBindings::reset(store);
    for (std::size_t i = 0; i < PadBindings::k_count; ++i) {
        // The action's number is used as the index into k_bindings, so the table must keep the
        // order of the enum.
        EXPECT_EQ(PadBindings::button(&store, static_cast<Action>(i)),
                  PadBindings::k_bindings[i].default_code);
    }
    EXPECT_EQ(PadBindings::clash(&store, Action::retry), Action::count);
}

TEST(PadBindings, TriggersGiveTheirPullAndButtonsAllOrNothing) {
    engine::GamepadState pad;
    pad.left_trigger = 0.3f;
    pad.south = true;
    // The trigger is already at 0.3, so the zero comes from the connection check alone.
    EXPECT_EQ(PadBindings::value(pad, key::pad_left_trigger), 0.0f) << "not connected";
    pad.connected = true;
    EXPECT_FLOAT_EQ(PadBindings::value(pad, key::pad_left_trigger), 0.3f);
    // The same pull reads as 0.3 through value but as not pressed through held, which turns true
    // by 0.7.
    EXPECT_FALSE(pad.held(key::pad_left_trigger)) << "under half way";
    pad.left_trigger = 0.7f;
    EXPECT_TRUE(pad.held(key::pad_left_trigger));
    EXPECT_EQ(PadBindings::value(pad, key::pad_south), 1.0f);
    EXPECT_EQ(PadBindings::value(pad, key::pad_north), 0.0f);
    EXPECT_STREQ(PadBindings::button_name(key::pad_right_trigger), "RT");
    EXPECT_STREQ(PadBindings::button_name(key::pad_dpad_up), "D-UP");
    // A code outside the controller's range still gets a printable name.
    EXPECT_STREQ(PadBindings::button_name(key::space), "?");
}

}  // namespace
