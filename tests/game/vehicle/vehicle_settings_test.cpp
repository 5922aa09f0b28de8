// The vehicles' tuning files: the shipped ones, and bad ones.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/embedded_data.h"
#include "content/vehicles/vehicle_builder.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "content/vehicles/vehicle_settings.h"
#include "engine/core/world.h"
#include "engine/frame/engine.h"
#include "engine/log/log.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/store/memory_store.h"
#include "game/vehicle/offroad_car_controller.h"
#include "support/engine_fixture.h"

using game::Offroad_Wheel;
using game::OffroadCarController;

namespace {

using content::VehicleSettings;

// Follows vehicle settings from JSON text to a built vehicle. Shipped files go through
// load_vehicle_settings, whose complaints are looked for in the engine log; bad text goes straight
// to the parser and the checker, which return their complaints as lines. The last test skips the
// text and hands a broken settings struct to build_vehicle. Captured log lines pile up, so a test
// that inspects them clears the capture first.
constexpr const char* k_truck_file = "vehicles/offroad_truck.json";

// Parsing has to come first, because check judges the values that parsing left in s. The result
// lists the parser's problems, then the checker's, and s is changed in place, so callers can look
// at which fields survived.
std::vector<std::string> parse_and_check(std::string_view json, VehicleSettings& s) {
    std::vector<std::string> problems =
        content::parse_vehicle_settings(json, s, "offroad_truck.json");
    for (std::string& p : content::check(s, "offroad_truck.json")) {
        problems.push_back(std::move(p));
    }
    return problems;
}

// Binary mode stops line endings from being translated, which the byte-for-byte comparison with
// the embedded copy relies on. A file that cannot be opened gives an empty string and no error.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool any_starts_with(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const auto& l : lines) {
        // Searching backwards from position 0 can match only at the very start, so the rest of the
        // line is never scanned.
        if (l.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

TEST(EmbeddedData, EveryEmbeddedCopyMatchesItsSourceFile) {
    const auto paths = content::embedded_data_paths();
    // An empty list would let the loop below pass without comparing a single file.
    ASSERT_FALSE(paths.empty());
    for (std::string_view path : paths) {
        const std::string on_disk =
            read_file(std::string(GM_SOURCE_DIR) + "/content/data/" + std::string(path));
        EXPECT_EQ(std::string(content::embedded_data(path).value_or("")), on_disk)
            << path << " changed on disk but the executable holds an older copy";
    }
    EXPECT_FALSE(content::embedded_data("no/such/file.json").has_value());
    EXPECT_EQ(content::embedded_data_paths("no-such-prefix/").size(), 0u);
}

TEST(VehicleData, EveryShippedFileIsCleanAndMatchesTheCatalogue) {
    const std::vector<std::string_view> files = content::embedded_data_paths("vehicles/");
    // Fatal, because the loop pairs files and catalogue entries one to one; a vehicle added on one
    // side only stops the test here.
    ASSERT_EQ(files.size(), content::k_vehicles.size());
    int six_wheeled = 0;
    // The data file of each catalogue entry, in garage order.
    const std::array<const char*, content::k_vehicle_count> data_files = {
        "offroad_truck", "dune_buggy",       "trail_jeep",    "rock_crawler",
        "pickup_runner", "six_wheel_hauler", "expedition_6x6"};
    for (std::size_t i = 0; i < content::k_vehicles.size(); ++i) {
        const content::VehicleEntry& entry = content::k_vehicles[i];
        SCOPED_TRACE(std::string(entry.template_name));
        // Cleared for each vehicle, so a complaint is blamed on the file that caused it.
        engine::log().clear_capture();
        // The names are matched by index, so data_files must keep the order of k_vehicles. A
        // swapped pair would load the wrong file, and the wheel count shows that only where the
        // two counts differ.
        const VehicleSettings s =
            content::load_vehicle_settings(std::string("vehicles/") + data_files[i] + ".json");
        // gtest evaluates the streamed text only when the expectation fails, so front() is not
        // called on an empty capture.
        EXPECT_TRUE(engine::log().captured().empty()) << engine::log().captured().front().text;
        EXPECT_EQ(s.wheels.size(), static_cast<std::size_t>(entry.wheel_count));
        six_wheeled += entry.wheel_count == 6 ? 1 : 0;
    }
    EXPECT_GE(six_wheeled, 2);
    VehicleSettings truck;
    truck.mass = -1;  // parsing must replace it
    EXPECT_TRUE(parse_and_check(content::embedded_data(k_truck_file).value_or(""), truck).empty());
    EXPECT_EQ(truck.mass, 1800.0f);
}

// Each bad file names its problem and leaves the field at its default.
TEST(OffroadTruckData, BadDataIsReportedAndFallsBackToTheDefaults) {
    // One bad input and the line it must produce. The message is matched as a prefix, so it can
    // stop before the limits or the offending value.
    struct Case {
        const char* json;
        const char* message;  // the start of one reported line
    };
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
        {"{\"body\": [{\"size\": [1, 0, 1], \"position\": [0, 0, 0], \"collide\": true}]}",
         "offroad_truck.json: body[0].size must be three lengths"},
        {"{\"body\": [{\"size\": [1, 1, 1], \"position\": [0, 0, 0], \"shape\": \"cone\"}]}",
         "offroad_truck.json: \"body[0].shape\" must be one of \"box\""},
        {"{\"body\": [{\"size\": [1, 1, 1], \"position\": [0, 0, 0]}]}",
         "offroad_truck.json: no body part collides"},
        {"{\"paint\": [1, 2, 0]}",
         "offroad_truck.json: paint must be three numbers between 0 and 1"},
        {"{\"wheels\": [{\"position\": [0, 0, 1]}, {\"position\": [0, 0, -1]}]}",
         "offroad_truck.json: a vehicle needs 4 or 6 wheels"},
        {"{\"wheels\": [{\"position\": [1, 0, 1], \"steering\": true}, {\"position\": [-1, 0, 1], "
         "\"steering\": true}, {\"position\": [-1, 0, -1]}, {\"position\": [1, 0, -1]}]}",
         "offroad_truck.json: a vehicle needs 4 or 6 wheels"},
        {"{\"rig\": {\"suspensionWidth\": 0.9}}",
         "offroad_truck.json: rig.suspensionWidth must be between 0.05 and 0.3"},
        {"{\"wheels\": [{\"steering\": true}, {}, {}, {}]}",
         "offroad_truck.json: \"wheels[0].position\" is missing"},
        {"{\"wheels\": [{\"position\": [-1, 0, 99], \"steering\": true}, {\"position\": [1, 0, "
         "99], "
         "\"steering\": true}, {\"position\": [-1, 0, -1]}, {\"position\": [1, 0, -1]}]}",
         "offroad_truck.json: a vehicle needs 4 or 6 wheels within 20 m"},
    };
    // Untouched settings to compare with. The cases set mass, MaxSpeed, spring and the centre of
    // mass to bad values or not at all, so each must equal its default after every case.
    const VehicleSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        VehicleSettings s;
        const std::vector<std::string> problems = parse_and_check(c.json, s);
        // Other problems may be reported beside the expected one; it is enough that one line
        // starts with the message.
        EXPECT_TRUE(any_starts_with(problems, c.message))
            << (problems.empty() ? "no problems" : problems[0]);
        EXPECT_EQ(s.mass, defaults.mass);
        EXPECT_EQ(s.MaxSpeed, defaults.MaxSpeed);
        EXPECT_EQ(s.spring, defaults.spring);
        EXPECT_EQ(s.center_of_mass, defaults.center_of_mass);
        // A rejected wheel list is replaced as a whole: the case with two wheels also ends with
        // the default four.
        EXPECT_EQ(s.wheels.size(), 4u);
        // Needed for the case with wheels at z = 99: it has four wheels already, so the count
        // above would hold even if the bad list were kept.
        EXPECT_LE(std::abs(s.wheels[0].position.z), 20.0f);
    }
}

TEST(OffroadTruckData, AGoodValueNextToABadOneIsKept) {
    VehicleSettings s;
    // Calls the parser alone, without check, so the single problem expected is the wrong type of
    // MotorPower and the good mass adds none.
    const auto problems = content::parse_vehicle_settings("{\"mass\": 2500, \"MotorPower\": true}",
                                                          s, "offroad_truck.json");
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(s.mass, 2500.0f);
    EXPECT_EQ(s.MotorPower, VehicleSettings{}.MotorPower);
}

class OffroadTruckBuild : public test::EngineFixture {};

TEST_F(OffroadTruckBuild, ATruckBuiltFromBadSettingsLogsAndIsStillWhole) {
    engine::log().clear_capture();
    VehicleSettings bad;
    // Three separate faults, mass, wheel list and wheel radius, which must give the three log
    // entries counted below.
    bad.mass = 0;
    bad.wheels.clear();
    bad.wheel_radius = -1;
    engine::World& w = world();
    {
        // The inner braces end the construction scope as soon as the vehicle is built, before the
        // log and the components are read.
        engine::World::ConstructionScope scope(w);
        content::build_vehicle(w, w.create("Truck"), bad, true);
    }
    EXPECT_EQ(engine::log().captured().size(), 3u);
    auto* controller = w.find_component<OffroadCarController>();
    ASSERT_NE(controller, nullptr);
    // Four wheels although the list was emptied: the builder fell back to the default layout.
    ASSERT_EQ(controller->Wheels.size(), 4u);
    for (const Offroad_Wheel& wheel : controller->Wheels) {
        // Fatal, since the next line dereferences the collider.
        ASSERT_TRUE(wheel.wheelCollider);
        EXPECT_EQ(wheel.wheelCollider->radius, VehicleSettings{}.wheel_radius);
    }
    EXPECT_EQ(controller->rigidbody(), nullptr);  // found at set-up, before the first frame
    // One frame is enough for the controller to find its body, and only then can the mass be read
    // through it; the default there shows the zero was replaced.
    frames(1);
    EXPECT_NE(controller->rigidbody(), nullptr);
    EXPECT_EQ(controller->rigidbody()->mass(), VehicleSettings{}.mass);
}

}  // namespace
