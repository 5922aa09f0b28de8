// The native bridge: its set-up, the calls it forwards, its inertness in the
// editor, and the button callbacks that come back as static events.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/app/services.h"

namespace {

using android::JavaCall;
using game::AndroidDialogAndToastBinding;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks the bridge from both ends: the runtime's record of Java calls shows what was sent, and
// the simulated activity shows what arrived. The bridge's events and Java handles are static, so
// the fixture resets them around each test.
class AndroidBridgeTest : public test::AdsFixture {
  protected:
    // Instance calls made on the bridge object, as "method(arg|arg|...)".
    std::vector<std::string> bridge_calls() const {
        std::vector<std::string> out;
        for (const JavaCall& c : runtime.calls()) {
            if (c.kind != JavaCall::Kind::instance_method) {
                continue;
            }
            std::string s = c.member + "(";
            for (std::size_t i = 0; i < c.args.size(); ++i) {
                // An empty argument keeps its place between separators, so ("OK", "", "Tag 001")
                // reads as OK||Tag 001 and a dropped argument would show.
                s += (i ? "|" : "") + c.args[i].to_string();
            }
            out.push_back(s + ")");
        }
        return out;
    }
};

TEST_F(AndroidBridgeTest, SetUpBindsTheUtilityClassAndNamesItsObject) {
    auto& bridge = make_bridge("AndroidBridge");
    EXPECT_EQ(AndroidDialogAndToastBinding::instance, &bridge);
    EXPECT_EQ(AndroidDialogAndToastBinding::jc.name(),
              "com.kestrune.androidutilities.CallActivity");
    EXPECT_FALSE(AndroidDialogAndToastBinding::jo.is_null());
    // Set-up makes two calls in order: the static getInstance, which bridge_calls leaves out, and
    // then setObjectName on the object. The size is asserted first because the next lines index
    // the record.
    ASSERT_GE(runtime.calls().size(), 2u);
    EXPECT_EQ(runtime.calls()[0].kind, JavaCall::Kind::static_method);
    EXPECT_EQ(runtime.calls()[0].member, "getInstance");
    EXPECT_THAT(bridge_calls(), ElementsAre("setObjectName(AndroidBridge)"));
    // This name is where the Java side sends its button callbacks, so it must match the object
    // that carries the bridge.
    EXPECT_EQ(activity.object_name(), "AndroidBridge");
}

TEST_F(AndroidBridgeTest, EachOperationForwardsItsStringsInOrder) {
    auto& bridge = make_bridge();
    bridge.dialogBoxWithOneButton("Test Title", "Test Message", "OK", "", "Tag 001");
    bridge.dialogBoxWithTwoButtons("Test Title", "Test Message", "Yes", "No", "test_dialog_icon",
                                   "Tag 002");
    bridge.dialogBoxWithThreeButtons("Test Title", "Test Message", "Yes", "No", "Neutral",
                                     "test_dialog_icon", "Tag 003");
    bridge.toastLong("Long one");
    bridge.toastShort("Short one");
    EXPECT_THAT(
        bridge_calls(),
        ElementsAre(
            "setObjectName(AndroidBridge)",
            "dialogBoxWithOneButton(Test Title|Test Message|OK||Tag 001)",
            "dialogBoxWithTwoButtons(Test Title|Test Message|Yes|No|test_dialog_icon|Tag 002)",
            "dialogBoxWithThreeButtons(Test Title|Test Message|Yes|No|Neutral|"
            "test_dialog_icon|Tag 003)",
            "toastLong(Long one)", "toastShort(Short one)"));
    // The empty icon name reached the Java side as an empty string, not as nothing.
    const JavaCall& one = runtime.calls()[2];
    // Index 2 is the first dialog, as set-up took 0 (getInstance) and 1 (setObjectName). Argument
    // 3 follows title, message and button.
    ASSERT_EQ(one.args.size(), 5u);
    EXPECT_TRUE(one.args[3].is_string());
    EXPECT_EQ(one.args[3].as_string(), "");
    // No button was pressed, so all three dialogs are still open.
    EXPECT_EQ(activity.open_dialog_count(), 3u);
    EXPECT_EQ(activity.latest_toast()->message, "Short one");
}

TEST_F(AndroidBridgeTest, InTheEditorNothingIsSetUpOrForwarded) {
    // The platform has to change before make_bridge, whose frame runs the set-up.
    eng->app().platform = engine::Platform::editor;
    auto& bridge = make_bridge();
    // The instance is assigned even in the editor, so callers can use it without a platform check;
    // only the Java side stays untouched.
    EXPECT_EQ(AndroidDialogAndToastBinding::instance, &bridge);
    bridge.dialogBoxWithOneButton("Test Title", "Test Message", "OK", "", "Tag 001");
    bridge.toastLong("Test Message");
    EXPECT_THAT(runtime.calls(), IsEmpty());
    EXPECT_EQ(activity.open_dialog(), nullptr);
    EXPECT_EQ(activity.latest_toast(), nullptr);
}

TEST_F(AndroidBridgeTest, AfterSetUpTheEditorStillStopsEveryCall) {
    auto& bridge = make_bridge();
    // Set-up has already run on the device platform, so jo is bound. The call is stopped by a
    // platform test made on each operation, not by a missing Java object.
    eng->app().platform = engine::Platform::editor;
    bridge.toastShort("Test Message");
    EXPECT_THAT(bridge_calls(), ElementsAre("setObjectName(AndroidBridge)"));
}

TEST_F(AndroidBridgeTest, BeforeSetUpDialogsAndToastsDoNothing) {
    // Created directly and not through make_bridge, because that helper runs the frame that does
    // the set-up. jo is still null from the fixture's reset, and the toast must pass over it
    // without a Java call or a log line.
    auto& bridge = world().create("AndroidBridge").add_component<AndroidDialogAndToastBinding>();
    bridge.toastLong("Test Message");
    EXPECT_THAT(runtime.calls(), IsEmpty());
    EXPECT_THAT(log_lines(), IsEmpty());
}

TEST_F(AndroidBridgeTest, ACallbackRaisesItsEventWithTheTagThenLogs) {
    struct Case {
        void (AndroidDialogAndToastBinding::*callback)(std::string);
        // The events are static members, so a plain pointer is enough here, while the callbacks
        // need the bridge object.
        engine::Event<std::string>* event;
        const char* line;
    };
    const Case cases[] = {
        {&AndroidDialogAndToastBinding::pressedPositive,
         &AndroidDialogAndToastBinding::pressedPositiveEvent, "pressedPositive Tag 002"},
        {&AndroidDialogAndToastBinding::pressedNegative,
         &AndroidDialogAndToastBinding::pressedNegativeEvent, "pressedNegative Tag 002"},
        {&AndroidDialogAndToastBinding::pressedNeutral,
         &AndroidDialogAndToastBinding::pressedNeutralEvent, "pressedNeutral Tag 002"},
    };
    auto& bridge = make_bridge();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        engine::log().clear_capture();
        std::vector<std::string> heard;
        // The capture was cleared just before, so an empty one inside the listener means the event
        // fired ahead of the log line.
        c.event->add_listener([&heard](std::string tag) {
            heard.push_back(
                tag + (engine::log().captured().empty() ? " before the line" : " after a line"));
        });
        (bridge.*c.callback)("Tag 002");
        EXPECT_THAT(heard, ElementsAre("Tag 002 before the line"));
        EXPECT_THAT(log_lines(), ElementsAre(c.line));
        // heard lives for one pass only, and the static event would otherwise keep a listener that
        // refers to it.
        c.event->remove_all_listeners();
        // With no listener only the line is written.
        engine::log().clear_capture();
        (bridge.*c.callback)("Tag 002");
        EXPECT_THAT(log_lines(), ElementsAre(c.line));
    }
}

TEST_F(AndroidBridgeTest, APressedDialogButtonComesBackThroughTheNamedObject) {
    auto& bridge = make_bridge();
    std::vector<std::string> heard;
    AndroidDialogAndToastBinding::pressedPositiveEvent.add_listener(
        [&heard](std::string tag) { heard.push_back(tag); });
    bridge.dialogBoxWithTwoButtons("Test Title", "Test Message", "Yes", "No", "test_dialog_icon",
                                   "Tag 002");
    // A press is queued and not delivered on the spot: the line is absent right after it and
    // appears once a frame has run. The tag given to the dialog comes back as the event's
    // argument.
    ASSERT_TRUE(activity.press(android::CallActivity::Button::positive));
    EXPECT_FALSE(logged("pressedPositive Tag 002"));
    frames(1);
    EXPECT_THAT(heard, ElementsAre("Tag 002"));
    EXPECT_TRUE(logged("pressedPositive Tag 002"));
}

TEST_F(AndroidBridgeTest, TheBridgeStaysCallableAfterItsObjectIsGone) {
    auto& bridge = make_bridge();
    // The bridge reference must not be used after the next frame, since the component is destroyed
    // in it. The checks below go through the static members instead.
    world().destroy(bridge.game_object());
    frames(1);
    // instance still designates a bridge, not the destroyed component.
    ASSERT_NE(AndroidDialogAndToastBinding::instance, nullptr);
    // detached() gives a stand-alone bridge that takes over as instance, so code holding on to the
    // static pointer never meets null or a dead component.
    EXPECT_EQ(AndroidDialogAndToastBinding::instance, &AndroidDialogAndToastBinding::detached());
    // The Java side is static state and stays bound, so a toast still reaches it.
    EXPECT_FALSE(AndroidDialogAndToastBinding::jo.is_null());
    AndroidDialogAndToastBinding::instance->toastLong("still here");
    ASSERT_FALSE(bridge_calls().empty());
    // Only the last call is compared, because the set-up call is still at the front of the record.
    EXPECT_EQ(bridge_calls().back(), "toastLong(still here)");
}

}  // namespace
