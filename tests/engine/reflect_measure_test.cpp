// A number registered with a unit and range: writes inside it (ends
// included) land, writes outside it are refused with the range named and
// the old value kept; unmeasured numbers keep taking anything that fits.
#include <string>

#include <gtest/gtest.h>

#include "engine/reflect/path.h"
#include "engine/reflect/registry.h"
#include "support/engine_fixture.h"

namespace {

// The three measured fields start inside the ranges given in describe_motor: 10 in 0..500, 0.5 in
// 0..1 and 4 in 1..6.
class Motor : public engine::Behaviour {
  public:
    float torque = 10.0f;
    double grip = 0.5;
    int gears = 4;
    float free_spin = 0.0f;
};

void describe_motor(engine::reflect::ClassBuilder<Motor>& r) {
    r.field("torque", &Motor::torque, engine::reflect::Measure{"N m", 0.0, 500.0});
    r.field("grip", &Motor::grip, engine::reflect::k_fraction);
    // With an empty unit the refusal ends at the range, "1..6", with nothing after it.
    r.field("gears", &Motor::gears, engine::reflect::Measure{"", 1.0, 6.0});
    r.field("free_spin", &Motor::free_spin);
}

class ReflectMeasure : public test::EngineFixture {
  protected:
    ReflectMeasure() {
        eng->classes().add_class<Motor>("Motor", &describe_motor);
        motor = &world().create("motor").add_component<Motor>();
    }
    // The refusal, or "" when the write landed.
    std::string write(const std::string& path, const std::string& text) {
        engine::reflect::Location loc;
        std::string error;
        if (!engine::reflect::resolve(world(), eng->classes(), path, loc, error)) {
            // The prefix keeps a mistyped path from passing as one of the expected refusals.
            return "no path: " + error;
        }
        // The returned bool is not used. The caller judges by the text alone, so a landed write
        // must leave error empty.
        engine::reflect::write(loc, text, error);
        return error;
    }
    Motor* motor = nullptr;
};

TEST_F(ReflectMeasure, WritesOutsideTheRangeAreRefusedAndKeepTheValue) {
    struct Case {
        const char* path;
        const char* text;
        const char* refusal;  // "" when it lands
    };
    // The ends 0 and 500 land, while 500.01 does not. 1e39 is beyond the largest float, about
    // 3.4e38, so its refusal names the type and not the range.
    const Case cases[] = {
        {"Motor.torque", "0", ""},
        {"Motor.torque", "500", ""},
        {"Motor.torque", "-0.5", "-0.5 is outside torque's range 0..500 N m"},
        {"Motor.torque", "1e39", "1e39 is out of range for a float field"},
        {"Motor.torque", "500.01", "500.01 is outside torque's range 0..500 N m"},
        {"Motor.grip", "1", ""},
        {"Motor.grip", "1.5", "1.5 is outside grip's range 0..1"},
        {"Motor.gears", "6", ""},
        {"Motor.gears", "0", "0 is outside gears's range 1..6"},
        {"Motor.free_spin", "-1e30", ""},
    };
    for (const Case& c : cases) {
        // Copies are taken before every write, because the rows share one motor. A refused row
        // then checks all three measured fields, so a write that strayed into a neighbouring field
        // would show too.
        const float torque = motor->torque;
        const double grip = motor->grip;
        const int gears = motor->gears;
        EXPECT_EQ(write(c.path, c.text), c.refusal) << c.path << " " << c.text;
        if (*c.refusal) {
            EXPECT_EQ(motor->torque, torque) << c.text;
            EXPECT_EQ(motor->grip, grip) << c.text;
            EXPECT_EQ(motor->gears, gears) << c.text;
        }
    }
    // These are the last values that landed: torque took 0 and then 500 and refused the other
    // three, and gears took 6 and refused 0.
    EXPECT_EQ(motor->torque, 500.0f);
    EXPECT_EQ(motor->gears, 6);
}

TEST_F(ReflectMeasure, TheRegistryKeepsTheUnitForTheInspector) {
    const auto* cls = eng->classes().find("Motor");
    // Both null checks are ASSERTs because the lines after them dereference the pointers.
    ASSERT_NE(cls, nullptr);
    const auto* torque = cls->fields.find_field("torque");
    ASSERT_NE(torque, nullptr);
    ASSERT_TRUE(torque->measured);
    EXPECT_EQ(torque->measure.unit, "N m");
    EXPECT_FALSE(cls->fields.find_field("free_spin")->measured);
}

}  // namespace
