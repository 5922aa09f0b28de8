// The Java side: classes and objects by name, static and instance calls,
// static fields, the call record, refused calls and callbacks posted to the
// main thread.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "services/android/java_class.h"
#include "services/android/java_object.h"
#include "services/android/java_runtime.h"

namespace {

using android::JavaCall;
using android::JavaClass;
using android::JavaObject;
using android::JavaValue;

// A small class: a counter object with add/total, a static factory and a
// static field.
android::JavaClassDef counter_class(android::JavaRuntime& rt) {
    // The make lambda keeps a reference to rt, so a definition must not be called after its
    // runtime is gone. Each runtime in these tests therefore gets a definition of its own.
    android::JavaClassDef def;
    def.name = "com.example.Counter";
    def.static_fields["LIMIT"] = JavaValue(100);
    def.static_methods["make"] = [&rt](android::JavaInstance*, const std::vector<JavaValue>&) {
        auto o = rt.new_instance("com.example.Counter");
        // total is set before the object is handed out because add reads it as an integer without
        // checking that it is there.
        o->fields["total"] = JavaValue(0);
        return JavaValue(o);
    };
    // The new total is both stored and returned, so a test can check it through either route.
    // Called without arguments, at(0) throws std::out_of_range.
    def.methods["add"] = [](android::JavaInstance* self, const std::vector<JavaValue>& args) {
        const long long total = self->fields["total"].as_integer() + args.at(0).as_integer();
        self->fields["total"] = JavaValue(total);
        return JavaValue(total);
    };
    return def;
}

class JavaRuntimeTest : public ::testing::Test {
  protected:
    JavaRuntimeTest() {
        engine::log().clear_capture();
        rt.define_class(counter_class(rt));
    }
    android::JavaRuntime rt;
};

TEST_F(JavaRuntimeTest, StaticAndInstanceCallsReachTheClassAndAreRecorded) {
    JavaClass cls("com.example.Counter");
    JavaObject counter = cls.call_static_object("make");
    ASSERT_FALSE(counter.is_null());
    EXPECT_EQ(counter.class_name(), "com.example.Counter");
    // call() drops the result and call_value() returns it, but both change the same object: total
    // goes from 0 to 5 to 12.
    counter.call("add", {5});
    EXPECT_EQ(counter.call_value("add", {7}).as_integer(), 12);
    EXPECT_EQ(counter.get("total").as_integer(), 12);

    // One make and two add calls give three records; reading total with get() adds none. Index 2
    // is therefore the second add, whose argument was 7.
    ASSERT_EQ(rt.calls().size(), 3u);
    EXPECT_EQ(rt.calls()[0].kind, JavaCall::Kind::static_method);
    EXPECT_EQ(rt.calls()[0].member, "make");
    EXPECT_EQ(rt.calls()[2].kind, JavaCall::Kind::instance_method);
    EXPECT_EQ(rt.calls()[2].object_id, counter.instance()->id());
    EXPECT_EQ(rt.calls()[2].args.at(0).to_string(), "7");
}

TEST_F(JavaRuntimeTest, StaticFieldsReadAndWrite) {
    JavaClass cls("com.example.Counter");
    EXPECT_EQ(cls.get_static("LIMIT").as_integer(), 100);
    // This puts a string where a number was: a static field is not held to the type of its first
    // value.
    cls.set_static("LIMIT", JavaValue("none"));
    EXPECT_EQ(cls.get_static("LIMIT").as_string(), "none");
}

TEST_F(JavaRuntimeTest, UnknownClassesAndMembersAnswerNullAndAreLogged) {
    struct Case {
        const char* what;
        // Each call is wrapped in a function so that it runs inside the loop, after the log has
        // been cleared, and not while the table is being built.
        std::function<JavaValue()> call;
        const char* error;
    };
    JavaClass counter("com.example.Counter");
    const Case cases[] = {
        {"unknown class", [] { return JavaClass("com.example.Missing").call_static("x"); },
         "Java: class com.example.Missing not found"},
        {"unknown static", [&] { return counter.call_static("nothing"); },
         "Java: com.example.Counter has no static method nothing"},
        {"unknown method", [&] { return counter.call_static_object("make").call_value("nothing"); },
         "Java: com.example.Counter has no method nothing"},
        {"unknown field", [&] { return counter.get_static("NOTHING"); },
         "Java: com.example.Counter has no static field NOTHING"},
        {"null object", [] { return JavaObject().call_value("add", {1}); },
         "Java: add on a null object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::log().clear_capture();
        // A refused call gives a null value instead of throwing. The call has to come first here,
        // since the log checks below look at what it left behind.
        EXPECT_TRUE(c.call().is_null());
        ASSERT_FALSE(engine::log().captured().empty());
        EXPECT_EQ(engine::log().captured().back().text, c.error);
    }
    // Failed calls are still on the record: the game did make them.
    EXPECT_EQ(rt.calls().front().class_name, "com.example.Missing");
}

TEST_F(JavaRuntimeTest, HandlesThatOutliveTheirRuntimeAreRefused) {
    JavaObject survivor;
    JavaClass cls;
    {
        // While inner lives it is the current runtime, so cls and survivor are bound to it. When
        // the block ends, rt becomes current again.
        android::JavaRuntime inner;
        inner.define_class(counter_class(inner));
        cls = JavaClass("com.example.Counter");
        survivor = cls.call_static_object("make");
        ASSERT_FALSE(survivor.is_null());
    }
    EXPECT_EQ(android::JavaRuntime::current(), &rt);
    engine::log().clear_capture();
    // rt defines a class of the same name, yet neither handle switches over to it: both calls
    // answer null, log one error each and leave the record of rt empty.
    EXPECT_TRUE(survivor.call_value("add", {1}).is_null());
    EXPECT_TRUE(cls.call_static("make").is_null());
    EXPECT_EQ(engine::log().captured().size(), 2u);
    EXPECT_TRUE(rt.calls().empty());
}

TEST_F(JavaRuntimeTest, PostedTasksRunInDeliveryInOrderAndLaterOnesWait) {
    std::vector<std::string> ran;
    // A task posted by a running task waits for the next delivery, so a task that keeps posting
    // itself cannot hold up one deliver_events() call for ever.
    rt.post([&] {
        ran.push_back("first");
        rt.post([&] { ran.push_back("posted while delivering"); });
    });
    rt.post([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());
    rt.deliver_events();
    EXPECT_THAT(ran, ::testing::ElementsAre("first", "second"));
    rt.deliver_events();
    EXPECT_THAT(ran, ::testing::ElementsAre("first", "second", "posted while delivering"));
}

// Strings print without quotes, so the text of a record does not tell the string 42 from the
// number 42.
TEST(JavaValueText, ShowsEachKindAsCallRecordsPrintIt) {
    EXPECT_EQ(JavaValue().to_string(), "null");
    EXPECT_EQ(JavaValue(true).to_string(), "true");
    EXPECT_EQ(JavaValue(42).to_string(), "42");
    EXPECT_EQ(JavaValue(2.5).to_string(), "2.5");
    EXPECT_EQ(JavaValue("").to_string(), "");
    EXPECT_EQ(JavaValue(std::string("Tag 001")).to_string(), "Tag 001");
}

}  // namespace
