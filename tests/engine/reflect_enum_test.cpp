// Enumeration fields through the registry: read and written by a value's
// name or number, anything else refused with the names it could have been.
#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/path.h"
#include "engine/reflect/registry.h"
#include "support/engine_fixture.h"

namespace {

// The gap between 0 and 3 matters: 1 fits the underlying int but names no value, which gives the
// write cases a number that must be refused.
enum class Gear : int { Low = 0, High = 3 };

class GearBox : public engine::Behaviour {
  public:
    Gear gear = Gear::Low;
};

void describe_box(engine::reflect::ClassBuilder<GearBox>& r) {
    r.field("gear", &GearBox::gear);
}

class ReflectEnum : public test::EngineFixture {
  protected:
    ReflectEnum() {
        auto& classes = eng->classes();
        // These pairs are the names and numbers that reading, matching and the refusal text are
        // checked against below.
        classes.add_enum<Gear>("Gear", {{"Low", Gear::Low}, {"High", Gear::High}});
        classes.add_class<GearBox>("GearBox", &describe_box);
        engine::World::ConstructionScope scope(world());
        box = &world().create("box").add_component<GearBox>();
    }
    // A path that does not resolve is recorded as a failure with the resolver's own error, but the
    // test carries on with whatever loc holds.
    engine::reflect::Location at(const char* path) {
        engine::reflect::Location loc;
        std::string error;
        EXPECT_TRUE(engine::reflect::resolve(world(), eng->classes(), path, loc, error)) << error;
        return loc;
    }
    // Resolves the path anew on each call, so a test can change box->gear directly and read again.
    engine::reflect::Value read() {
        engine::reflect::Value v;
        std::string error;
        EXPECT_TRUE(engine::reflect::read(at("GearBox.gear"), v, error)) << error;
        return v;
    }
    GearBox* box = nullptr;
};

TEST_F(ReflectEnum, ReadsAsItsNameAndMatchesNameOrNumber) {
    box->gear = Gear::High;
    const engine::reflect::Value v = read();
    EXPECT_EQ(v.to_string(), "High");
    EXPECT_TRUE(engine::reflect::matches(v, "High"));
    EXPECT_TRUE(engine::reflect::matches(v, "3"));
    EXPECT_FALSE(engine::reflect::matches(v, "Low"));
    EXPECT_FALSE(engine::reflect::matches(v, "0"));
    // Names match by exact case.
    EXPECT_FALSE(engine::reflect::matches(v, "high"));
    // A number the enumeration does not name still reads, as the number.
    box->gear = static_cast<Gear>(7);
    EXPECT_EQ(read().to_string(), "7");
    EXPECT_TRUE(engine::reflect::matches(read(), "7"));
}

TEST_F(ReflectEnum, WritesByNameOrDeclaredNumberAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool accepted;
        Gear after;
    };
    // The rows share one box, so their order counts: a refused row expects the gear the row before
    // it left. "3" sets High, and "1", "Medium" and "" must each leave it there.
    const Case cases[] = {{"High", true, Gear::High},    {"0", true, Gear::Low},
                          {"3", true, Gear::High},       {"1", false, Gear::High},
                          {"Medium", false, Gear::High}, {"", false, Gear::High}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(engine::reflect::write(at("GearBox.gear"), c.text, error), c.accepted);
        EXPECT_EQ(box->gear, c.after);
        if (!c.accepted) {
            // The whole message is compared, so the quotes, the registered enum name and the order
            // of the pairs are all fixed here; empty text shows as ''.
            EXPECT_EQ(error, "'" + std::string(c.text) + "' is not a Gear (Low = 0, High = 3)");
        }
    }
}

}  // namespace
