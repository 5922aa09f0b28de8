// The development truck's tuning file: the shipped one, and bad ones.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/embedded_data.h"
#include "content/vehicles/offroad_truck.h"
#include "content/vehicles/offroad_truck_settings.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/log/log.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/store/memory_store.h"
#include "game/vehicle/offroad_car_controller.h"
#include "support/engine_fixture.h"

namespace {

using content::OffroadTruckSettings;

// Opens in binary mode so that line endings reach the comparison unchanged. A file that cannot be
// opened yields an empty string rather than an error.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Searching backwards from position 0 can match only at the very start of a line, which makes this
// a prefix test. With no lines the answer is false.
bool any_starts_with(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const auto& l : lines) {
        if (l.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

TEST(EmbeddedData, EveryEmbeddedCopyMatchesItsSourceFile) {
    const auto paths = content::embedded_data_paths();
    // Without this the loop below would pass on an empty list and compare nothing.
    ASSERT_FALSE(paths.empty());
    for (std::string_view path : paths) {
        const std::string on_disk =
            read_file(std::string(GM_SOURCE_DIR) + "/content/data/" + std::string(path));
        EXPECT_EQ(std::string(content::embedded_data(path).value_or("")), on_disk)
            << path << " changed on disk but the executable holds an older copy";
    }
    EXPECT_FALSE(content::embedded_data("no/such/file.json").has_value());
    // The argument narrows the list to paths with that prefix, and one that matches nothing gives
    // an empty list.
    EXPECT_EQ(content::embedded_data_paths("no-such-prefix/").size(), 0u);
}

TEST(OffroadTruckData, TheShippedFileIsCleanAndIsWhatTheTruckUses) {
    OffroadTruckSettings s;
    s.mass = -1;  // parsing must replace it
    EXPECT_TRUE(content::parse_offroad_truck_settings(content::offroad_truck_data(), s).empty());
    EXPECT_TRUE(content::check(s).empty());
    EXPECT_EQ(s.mass, 1800.0f);
    EXPECT_EQ(s.wheels.size(), 4u);
    EXPECT_TRUE(s.wheels[0].steering);
    EXPECT_FALSE(s.wheels[3].steering);
    EXPECT_GT(s.MaxSpeed, 0.0f);
}

// Each bad file names its problem and leaves the field at its default.
TEST(OffroadTruckData, BadDataIsReportedAndFallsBackToTheDefaults) {
    struct Case {
        const char* json;
        const char* message;  // the start of one reported line
    };
    // Most rows hold a single fault, from text that does not parse, through wrong types and
    // unknown keys, to values out of range. The first row does contain a mass of 1200, but its
    // object is never closed, so not even that value may be taken over.
    const std::vector<Case> cases = {
        {"{ \"mass\": 1200,", "offroad_truck.json is not valid JSON"},
        {"[1, 2]", "offroad_truck.json must hold one JSON object"},
        {"{\"mas\": 1200}", "offroad_truck.json: unknown key \"mas\""},
        {"{\"mass\": \"heavy\"}", "offroad_truck.json: \"mass\" must be a number"},
        {"{\"mass\": -5}", "offroad_truck.json: mass must be between 10 and 100000 kg, got -5"},
        {"{\"MaxSpeed\": 0}", "offroad_truck.json: MaxSpeed must be between 0.1 and 200"},
        {"{\"suspension\": {\"spring\": 1e12}}",
         "offroad_truck.json: suspension.spring must be between"},
        {"{\"suspension\": {\"sprung\": 3}}",
         "offroad_truck.json: unknown key \"suspension.sprung\""},
        {"{\"centerOfMass\": [0, 1]}",
         "offroad_truck.json: \"centerOfMass\" must be three numbers"},
        {"{\"cabin\": {\"size\": [1, 0, 1]}}",
         "offroad_truck.json: cabin.size must be three lengths"},
        {"{\"wheels\": [{\"position\": [0, 0, 1]}, {\"position\": [0, 0, -1]}]}",
         "offroad_truck.json: a truck needs 3 to 8 wheels, got 2"},
        {"{\"wheels\": [{\"steering\": true}, {}, {}, {}]}",
         "offroad_truck.json: \"wheels[0].position\" is missing"},
        {"{\"wheels\": [{\"position\": [0, 0, 99]}, {\"position\": [1, 0, 1]}, {\"position\": [1, "
         "0, 2]}]}",
         "offroad_truck.json: wheels[0].position must lie within 20 m"},
    };
    const OffroadTruckSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        OffroadTruckSettings s;
        std::vector<std::string> problems = content::parse_offroad_truck_settings(c.json, s);
        // Lines from parsing and from the check are pooled, so a row need not say which of the two
        // reports its fault. The fields are compared after both have run.
        for (std::string& p : content::check(s)) {
            problems.push_back(std::move(p));
        }
        EXPECT_TRUE(any_starts_with(problems, c.message))
            << (problems.empty() ? "no problems" : problems[0]);
        // These fields are compared on every row, not just the one that concerns them, so a fault
        // in one place must not disturb another.
        EXPECT_EQ(s.mass, defaults.mass);
        EXPECT_EQ(s.MaxSpeed, defaults.MaxSpeed);
        EXPECT_EQ(s.spring, defaults.spring);
        EXPECT_EQ(s.center_of_mass, defaults.center_of_mass);
        EXPECT_EQ(s.cabin.size, defaults.cabin.size);
        // The row with two wheels and the row with a wheel at z 99 must both end with a usable
        // set, hence bounds here instead of exact positions.
        EXPECT_GE(s.wheels.size(), 3u);
        EXPECT_LE(std::abs(s.wheels[0].position.z), 20.0f);
    }
}

// Fallback works per field: the mass of 2500 stays although MotorPower has the wrong type, and
// that one fault is reported once.
TEST(OffroadTruckData, AGoodValueNextToABadOneIsKept) {
    OffroadTruckSettings s;
    const auto problems =
        content::parse_offroad_truck_settings("{\"mass\": 2500, \"MotorPower\": true}", s);
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(s.mass, 2500.0f);
    EXPECT_EQ(s.MotorPower, OffroadTruckSettings{}.MotorPower);
}

class OffroadTruckBuild : public test::EngineFixture {};

// Three settings are bad, the mass, the empty wheel list and the radius, and exactly three lines
// are expected. The builder must also replace all three, giving four wheels of the default radius
// and a body of the default mass.
TEST_F(OffroadTruckBuild, ATruckBuiltFromBadSettingsLogsAndIsStillWhole) {
    engine::log().clear_capture();
    OffroadTruckSettings bad;
    bad.mass = 0;
    bad.wheels.clear();
    bad.wheel_radius = -1;
    engine::World& w = world();
    {
        engine::World::ConstructionScope scope(w);
        content::build_offroad_truck(w, w.create("Truck"), bad);
    }
    EXPECT_EQ(engine::log().captured().size(), 3u);
    auto* controller = w.find_component<OffroadCarController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Wheels.size(), 4u);
    for (const Offroad_Wheel& wheel : controller->Wheels) {
        // Stops the test before the next line follows a collider reference that is not set.
        ASSERT_TRUE(wheel.wheelCollider);
        EXPECT_EQ(wheel.wheelCollider->radius, OffroadTruckSettings{}.wheel_radius);
    }
    EXPECT_EQ(controller->rigidbody(), nullptr);  // found at set-up, before the first frame
    frames(1);
    EXPECT_NE(controller->rigidbody(), nullptr);
    EXPECT_EQ(controller->rigidbody()->mass(), OffroadTruckSettings{}.mass);
}

}  // namespace
