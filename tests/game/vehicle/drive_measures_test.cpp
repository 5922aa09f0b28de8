// The drive controller's tuning has one unit and range: what a vehicle file
// may say is what a script's `set` (and the inspector) may write.
#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "content/dev/test_track_layout.h"
#include "content/vehicles/vehicle_settings.h"
#include "engine/reflect/path.h"
#include "game/vehicle/drive_measures.h"

namespace {

// Checks each tuning field at and beyond the ends of its Measure, through two routes: a reflected
// write to the live controller and content::check on a vehicle's settings. Each row ties a field
// name to its measure and its settings member, so both routes are held to the same limits.
TEST(DriveMeasures, AValuePastEitherEndIsRefusedBySetAndByTheVehicleFile) {
    app::Session session(app::Session::Config{});
    ASSERT_TRUE(session.engine().scenes().load_now(content::test_track::k_scene_name));
    struct Case {
        const char* field;
        engine::reflect::Measure measure;
        // Pointer to member, so the loop can set whichever field the row names.
        float content::VehicleSettings::*setting;
    };
    const Case cases[] = {
        {"MotorPower", game::k_motor_power_measure, &content::VehicleSettings::MotorPower},
        {"SteeringAngle", game::k_steering_angle_measure, &content::VehicleSettings::SteeringAngle},
        {"BrakingTorque", game::k_braking_torque_measure, &content::VehicleSettings::BrakingTorque},
        {"MaxSpeed", game::k_max_speed_measure, &content::VehicleSettings::MaxSpeed},
    };
    for (const Case& c : cases) {
        const std::string path = std::string("OffroadCarController.") + c.field;
        engine::reflect::Location loc;
        std::string error;
        ASSERT_TRUE(engine::reflect::resolve(session.engine().world(), session.engine().classes(),
                                             path, loc, error))
            << error;
        // Both ends are inclusive.
        for (const double end : {c.measure.min, c.measure.max}) {
            EXPECT_TRUE(engine::reflect::write(loc, std::to_string(end), error)) << path << error;
        }
        const double past[] = {c.measure.min - 1.0, c.measure.max * 2.0};
        for (const double value : past) {
            // Emptied so that a message from an earlier write cannot satisfy the search below.
            error.clear();
            EXPECT_FALSE(engine::reflect::write(loc, std::to_string(value), error)) << path;
            EXPECT_NE(error.find("outside " + std::string(c.field)), std::string::npos) << error;

            // Fresh defaults for each value: exactly one problem then means the default settings
            // pass and only the changed field is refused.
            content::VehicleSettings settings;
            settings.*c.setting = static_cast<float>(value);
            const auto problems = content::check(settings, "probe.json");
            ASSERT_EQ(problems.size(), 1u) << c.field << " " << value;
            EXPECT_NE(problems[0].find(c.field), std::string::npos) << problems[0];
        }
    }
}

}  // namespace
