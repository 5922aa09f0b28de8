// Paths into registered fields, records, lists, children and engine
// properties, as the scenario runner and the inspector use them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/reflect/path.h"
#include "engine/reflect/registry.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace {

// A default wheel has no hub. The fixture's second wheel uses this for the reads that expect
// "none" and "is unset".
struct PathWheel {
    float grip = 0.5f;
    bool steering = false;
    engine::Ref<engine::GameObject> hub;
};

class PathProbe : public engine::Behaviour {
  public:
    float distance = 6.0f;
    int count = 0;
    std::string label = "hello";
    glm::vec3 offset{1.0f, 2.0f, 3.0f};
    std::vector<PathWheel> wheels;
    std::vector<engine::Ref<engine::GameObject>> buttons;
    // The fixture leaves this unset, so a path that goes on through it has to fail.
    engine::Ref<engine::Transform> target;
    std::string last_arg;
    int pokes = 0;

    // The three operations cover no argument, a text argument and a number argument. Each leaves a
    // trace a test can check: pokes, last_arg or distance.
    void poke() { ++pokes; }
    void LoadLevel(std::string n) { last_arg = n; }
    void Scale(float f) { distance *= f; }
};

void describe_wheel(engine::reflect::RecordBuilder<PathWheel>& r) {
    r.field("grip", &PathWheel::grip);
    r.field("steering", &PathWheel::steering);
    r.field("hub", &PathWheel::hub);
}

void describe_probe(engine::reflect::ClassBuilder<PathProbe>& r) {
    r.field("distance", &PathProbe::distance);
    r.field("count", &PathProbe::count);
    r.field("label", &PathProbe::label);
    r.field("offset", &PathProbe::offset);
    r.field("wheels", &PathProbe::wheels);
    r.field("buttons", &PathProbe::buttons);
    r.field("target", &PathProbe::target);
    r.op("poke", &PathProbe::poke);
    r.op("LoadLevel", &PathProbe::LoadLevel);
    r.op("Scale", &PathProbe::Scale);
}

// Builds one small scene for all the tests: "probe" has the children button1 and button2, button2
// has the child "lock", and "hub" stands apart with no parent.
class ReflectPath : public test::EngineFixture {
  protected:
    ReflectPath() {
        auto& classes = eng->classes();
        classes.add_record<PathWheel>("PathWheel", &describe_wheel);
        classes.add_class<PathProbe>("PathProbe", &describe_probe);
        auto& root = world().create("probe");
        probe = &root.add_component<PathProbe>();
        auto& b1 = world().create("button1", &root);
        auto& b2 = world().create("button2", &root);
        auto& lock = world().create("lock", &b2);
        // The lock is inactive so that the read cases show a child step such as /0 still counts
        // and reaches inactive objects.
        lock.set_active(false);
        lock.add_component<engine::Text>().text = "locked";
        probe->buttons = {b1, b2};
        auto& hub = world().create("hub");
        // The hub has no parent, so its local and world positions are the same and the path must
        // read 4,5,6.
        hub.transform().set_local_position({4, 5, 6});
        // The first wheel has every field set and the second has only defaults, so set and unset
        // references can both be reached by index.
        probe->wheels = {PathWheel{0.9f, true, hub}, PathWheel{}};
    }

    // Gives the value's text, or the error behind an "error: " prefix, so that good and bad paths
    // can both be checked by comparing one string.
    std::string read(const std::string& path) {
        engine::reflect::Location loc;
        std::string error;
        if (!engine::reflect::resolve(world(), eng->classes(), path, loc, error)) {
            return "error: " + error;
        }
        engine::reflect::Value v;
        if (!engine::reflect::read(loc, v, error)) {
            return "error: " + error;
        }
        return v.to_string();
    }
    // Gives "" when the write landed, otherwise the error of the step that failed. The || stops
    // after a failed resolve, so write never gets an unresolved location.
    std::string write(const std::string& path, const std::string& text) {
        engine::reflect::Location loc;
        std::string error;
        if (!engine::reflect::resolve(world(), eng->classes(), path, loc, error) ||
            !engine::reflect::write(loc, text, error)) {
            return error;
        }
        return "";
    }

    PathProbe* probe = nullptr;
};

TEST_F(ReflectPath, ReadsFieldsRecordsListsChildrenAndProperties) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // Text reads back in quotes, a list or the children as a count, a bool as yes or no, and a
    // reference as its object's name. In buttons[1]/0.text, [1] picks button2, /0 its first child
    // "lock", and text the string "locked". List and child indexes count from 0, but the instance
    // number after # counts from 1.
    const Case cases[] = {
        {"PathProbe.distance", "6"},
        {"PathProbe.label", "\"hello\""},
        {"PathProbe.offset", "1,2,3"},
        {"PathProbe.wheels", "2"},
        {"PathProbe.wheels[0].grip", "0.9"},
        {"PathProbe.wheels[0].steering", "yes"},
        {"PathProbe.wheels[0].hub", "hub"},
        {"PathProbe.wheels[0].hub.position", "4,5,6"},
        {"PathProbe.wheels[1].hub", "none"},
        {"PathProbe.buttons[1]/0", "lock"},
        {"PathProbe.buttons[1]/0.active", "no"},
        {"PathProbe.buttons[1]/0.text", "\"locked\""},
        {"PathProbe.children", "2"},
        {"PathProbe.name", "\"probe\""},
        {"PathProbe/0.name", "\"button1\""},
        {"PathProbe#1.count", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.path), c.expected) << c.path;
    }
}

TEST_F(ReflectPath, BadPathsSayWhatIsWrong) {
    struct Case {
        const char* path;
        const char* fragment;
    };
    // The indexes sit just past what exists: wheels has two elements, so [2] is the first bad one,
    // and with one live probe #2 is too many and #0 is below the first.
    const Case cases[] = {
        {"NoSuchClass.x", "no game class named 'NoSuchClass'"},
        {"PathProbe.nope", "no field or property 'nope'"},
        {"PathProbe.wheels[2].grip", "out of range (2 elements)"},
        {"PathProbe.wheels[x]", "bad index"},
        {"PathProbe.distance[0]", "is not a list"},
        {"PathProbe.buttons[0]/3", "has 0 children"},
        {"PathProbe.wheels[1].hub.position", "is unset"},
        {"PathProbe.target.position", "is unset"},
        {"PathProbe#2.count", "only 1 live PathProbe"},
        {"PathProbe#0.count", "counts from 1"},
    };
    for (const auto& c : cases) {
        // Looks only for a fragment, so the rest of the message may be reworded without breaking
        // the test.
        EXPECT_NE(read(c.path).find(c.fragment), std::string::npos)
            << c.path << " -> " << read(c.path);
    }
}

TEST_F(ReflectPath, WritesConvertTextAndRejectBadValues) {
    EXPECT_EQ(write("PathProbe.distance", "0.25"), "");
    EXPECT_FLOAT_EQ(probe->distance, 0.25f);
    EXPECT_EQ(write("PathProbe.wheels[1].steering", "yes"), "");
    EXPECT_TRUE(probe->wheels[1].steering);
    EXPECT_EQ(write("PathProbe.buttons[0].active", "no"), "");
    // The write followed the reference in the list to the button itself, so the object's own flag
    // is what changed.
    EXPECT_FALSE(probe->buttons[0]->active_self());
    EXPECT_EQ(write("PathProbe.offset", "0,0,-1"), "");
    EXPECT_EQ(probe->offset, glm::vec3(0, 0, -1));
    // "many" is no number and "1,2" is one component short of a vector.
    EXPECT_NE(write("PathProbe.count", "many"), "");
    EXPECT_NE(write("PathProbe.offset", "1,2"), "");
    EXPECT_NE(write("PathProbe.children", "3"), "") << "read-only";
    EXPECT_EQ(probe->count, 0);
}

TEST_F(ReflectPath, TwoInstancesNeedAnIndexAndOperationsConvertArguments) {
    // With a second live probe the plain class name is ambiguous, and the error must tell the user
    // how to pick one.
    world().create("second").add_component<PathProbe>().distance = 9;
    EXPECT_NE(read("PathProbe.distance").find("say PathProbe#N"), std::string::npos);
    EXPECT_EQ(read("PathProbe#2.distance"), "9");

    const auto* cls = eng->classes().find("PathProbe");
    ASSERT_NE(cls, nullptr);
    std::string error;
    // The parameter is a string, so "7" arrives as the text itself. Scale below takes a float, and
    // its "2" is converted first.
    ASSERT_TRUE(cls->find_op("LoadLevel")->call(*probe, "7", &error));
    EXPECT_EQ(probe->last_arg, "7");
    ASSERT_TRUE(cls->find_op("Scale")->call(*probe, "2", &error));
    // The first probe still had its starting distance of 6, and 6 * 2 = 12.
    EXPECT_FLOAT_EQ(probe->distance, 12.0f);
    EXPECT_FALSE(cls->find_op("Scale")->call(*probe, "double", &error));
    EXPECT_NE(error.find("expected a number"), std::string::npos);

    EXPECT_TRUE(eng->classes().send_message(world(), "probe", "poke", ""));
    EXPECT_EQ(probe->pokes, 1);
    // No object is called "ghost", so nothing receives the message and the call reports false.
    EXPECT_FALSE(eng->classes().send_message(world(), "ghost", "poke", ""));
}

}  // namespace
