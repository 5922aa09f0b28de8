// The keyboard's binding table: what a stored value reads as, and that the
// driving reader tells of a bad one once, not once a frame.
#include <gtest/gtest.h>

#include "engine/input/key_code.h"
#include "engine/store/memory_store.h"
#include "services/touch_controls/key_bindings.h"
#include "support/log_lines.h"

namespace {

using touch_controls::KeyBindings;
using Action = KeyBindings::Action;
namespace key = engine::key;

TEST(KeyBindings, AStoredValueThatIsNoBindableKeyReadsAsTheDefaultWithOneLogLine) {
    struct Case {
        int stored;
        int read;  // as Retry reads it
        bool logged;
    };
    const Case cases[] = {
        {0, key::backspace, false},  // missing: the default, nothing to tell
        {'r', 'r', false},
        {key::f5, key::f5, false},
        {key::escape, key::backspace, true},  // the back and pause key
        {key::mouse0, key::backspace, true},  // a pointer button
        {key::pad_south, key::backspace, true},
        {-3, key::backspace, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::MemoryStore store;
        store.set_int("Keys.Retry", c.stored);
        engine::log().clear_capture();
        int told = 0;
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(KeyBindings::key(&store, Action::retry, &told), c.read);
        }
        EXPECT_EQ(
            test::count_logged({"KeyBindings: \"Keys.Retry\" holds", test::LogMatch::How::start}),
            c.logged ? 1 : 0)
            << "once, not once a frame";
        // The settings page reads without telling.
        EXPECT_EQ(KeyBindings::key(&store, Action::retry), c.read);
        EXPECT_EQ(
            test::count_logged({"KeyBindings: \"Keys.Retry\" holds", test::LogMatch::How::start}),
            c.logged ? 1 : 0);
    }
    EXPECT_EQ(KeyBindings::key(nullptr, Action::accelerate), key::up_arrow);
}

}  // namespace
