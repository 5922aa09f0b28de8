// The desktop dialog-and-toast utility class: what the bridge's calls show,
// and how button presses come back to the named object.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "services/android/call_activity.h"
#include "services/android/java_class.h"
#include "services/android/java_runtime.h"
#include "support/engine_fixture.h"
#include "support/overlay_recorder.h"

namespace {

using android::CallActivity;
using android::JavaClass;
using android::JavaObject;

// Stands in for the game object that receives the callbacks.
class CallbackReceiver : public engine::Behaviour {
  public:
    // These three are found by method name on the object given to setObjectName, and receive the
    // tag passed with the dialog.
    void pressedPositive(std::string tag) { heard.push_back("positive " + tag); }
    void pressedNegative(std::string tag) { heard.push_back("negative " + tag); }
    void pressedNeutral(std::string tag) { heard.push_back("neutral " + tag); }
    std::vector<std::string> heard;
};

// Publishes the methods under the names the callbacks look up; the strings have to match those
// names exactly.
void describe_receiver(engine::reflect::ClassBuilder<CallbackReceiver>& r) {
    r.op("pressedPositive", &CallbackReceiver::pressedPositive);
    r.op("pressedNegative", &CallbackReceiver::pressedNegative);
    r.op("pressedNeutral", &CallbackReceiver::pressedNeutral);
}

class CallActivityTest : public test::EngineFixture {
  protected:
    // The bridge object is fetched the way game code does it, through the Java class name, which
    // works because `rt` and `activity` are constructed before this body runs. The world object's
    // name and the one passed to setObjectName must agree, or presses find no receiver.
    CallActivityTest() : activity(rt, [this] { return now; }) {
        eng->classes().add_class<CallbackReceiver>("CallbackReceiver", &describe_receiver);
        attach(rt);
        engine::log().clear_capture();
        receiver = &world().create("Bridge").add_component<CallbackReceiver>();
        bridge =
            JavaClass(std::string(CallActivity::k_class_name)).call_static_object("getInstance");
        bridge.call("setObjectName", {"Bridge"});
    }

    double now = 0.0;
    android::JavaRuntime rt;
    // Declared after `now` and `rt`, which it is given at construction, so it is created after
    // them and destroyed before them.
    CallActivity activity;
    // Points into the world and is no longer valid once a test destroys the object.
    CallbackReceiver* receiver = nullptr;
    JavaObject bridge;
};

TEST_F(CallActivityTest, GetInstanceGivesTheOneBridgeObject) {
    JavaObject again =
        JavaClass(std::string(CallActivity::k_class_name)).call_static_object("getInstance");
    EXPECT_EQ(again.instance(), bridge.instance());
    EXPECT_EQ(activity.object_name(), "Bridge");
}

// A press has two stages: it closes the dialog at once, and the callback reaches the receiver in
// the next frame.
TEST_F(CallActivityTest, EachButtonCallsItsCallbackWithTheTagInTheNextFrame) {
    struct Case {
        CallActivity::Button button;
        const char* heard;
    };
    const Case cases[] = {
        {CallActivity::Button::positive, "positive Tag 003"},
        {CallActivity::Button::negative, "negative Tag 003"},
        {CallActivity::Button::neutral, "neutral Tag 003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        receiver->heard.clear();
        // Arguments in order: title, message, the positive, negative and neutral labels, icon,
        // tag.
        bridge.call("dialogBoxWithThreeButtons", {"Test Title", "Test Message", "Yes", "No",
                                                  "Neutral", "test_dialog_icon", "Tag 003"});
        ASSERT_NE(activity.open_dialog(), nullptr);
        EXPECT_EQ(activity.open_dialog()->neutral_text, "Neutral");
        ASSERT_TRUE(activity.press(c.button));
        EXPECT_EQ(activity.open_dialog(), nullptr);
        EXPECT_TRUE(receiver->heard.empty());
        frames(1);
        EXPECT_THAT(receiver->heard, ::testing::ElementsAre(c.heard));
    }
}

TEST_F(CallActivityTest, ADialogOffersOnlyTheButtonsItWasGiven) {
    bridge.call("dialogBoxWithOneButton", {"T", "M", "OK", "", "Tag 001"});
    // A refused press leaves the dialog open, which is why the positive press further down still
    // succeeds. The last one fails because that press closed the dialog.
    EXPECT_FALSE(activity.press(CallActivity::Button::negative));
    EXPECT_FALSE(activity.press(CallActivity::Button::neutral));
    EXPECT_EQ(activity.open_dialog()->icon, "");
    EXPECT_TRUE(activity.press(CallActivity::Button::positive));
    EXPECT_FALSE(activity.press(CallActivity::Button::positive));
}

// One call has too few strings and the other passes a number where text is expected. Each is
// dropped whole and logs exactly one line.
TEST_F(CallActivityTest, MalformedCallsShowNothingAndAreLogged) {
    bridge.call("dialogBoxWithTwoButtons", {"only", "three", "strings"});
    bridge.call("toastLong", {42});
    EXPECT_EQ(activity.open_dialog(), nullptr);
    EXPECT_EQ(activity.latest_toast(), nullptr);
    ASSERT_EQ(engine::log().captured().size(), 2u);
    EXPECT_EQ(engine::log().captured()[0].text,
              "Java: CallActivity.dialogBoxWithTwoButtons takes 6 strings; the call is ignored");
}

TEST_F(CallActivityTest, ACallbackWithNoReceiverIsLogged) {
    // The frame after this completes the destruction, so the press below is made with the receiver
    // already gone. The dialog still opens and accepts the press; the missing object is noticed
    // only when the callback is delivered.
    world().destroy(receiver->game_object());
    frames(1);
    bridge.call("dialogBoxWithOneButton", {"T", "M", "OK", "", "Tag 001"});
    activity.press(CallActivity::Button::positive);
    frames(1);
    ASSERT_FALSE(engine::log().captured().empty());
    EXPECT_EQ(engine::log().captured().back().text,
              "CallActivity: no object \"Bridge\" takes pressedPositive");
}

TEST_F(CallActivityTest, ToastsStayOnScreenForTheirAndroidDuration) {
    struct Case {
        const char* method;
        double lasts;
    };
    for (const Case& c : {Case{"toastShort", 2.0}, Case{"toastLong", 3.5}}) {
        SCOPED_TRACE(c.method);
        // Sets the clock back for each case so that the durations count from 100. A short toast is
        // still up at 101.99 and gone at 102.01, a long one at 103.49 and 103.51; neither check
        // sits on the exact limit, where rounding could decide.
        now = 100.0;
        bridge.call(c.method, {std::string("Hello from ") + c.method});
        ASSERT_NE(activity.latest_toast(), nullptr);
        EXPECT_EQ(activity.latest_toast()->message, std::string("Hello from ") + c.method);
        now += c.lasts - 0.01;
        EXPECT_TRUE(activity.toast_on_screen());
        now += 0.02;
        EXPECT_FALSE(activity.toast_on_screen());
    }
}

// A toast holds on to the window's top edge under the banners, and its
// text, a long link included, keeps a margin inside the box.
TEST_F(CallActivityTest, AToastHoldsOnToTheTopAndItsTextStaysInsideItsBox) {
    // The long unbroken link is what tries the margin: a short message would fit in the box in any
    // case.
    bridge.call("toastLong",
                {std::string("No browser could open the link: "
                             "https://play.google.com/store/apps/details?id=com.example.game")});
    test::OverlayRecorder painter;
    activity.draw_overlay(painter);
    test::expect_toast_box(painter);
}

}  // namespace
