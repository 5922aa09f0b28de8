// A level the game refuses is named with its faults before any scene starts,
// so --autopilot can exit with the reason instead of waiting for ever.
#include <gtest/gtest.h>

#include <string>

#include "app/drive_mode.h"

namespace {

TEST(AutopilotRefusal, RefusedMissingAndGoodLevels) {
    EXPECT_EQ(app::autopilot_refusal(content::CourseSet::night, 7), "");
    EXPECT_EQ(app::autopilot_refusal(content::CourseSet::snow, 20), "");
    EXPECT_EQ(app::level_refusal(std::nullopt, "levels/night/level07.json"),
              "levels/night/level07.json is missing");
    const std::string broken = app::level_refusal("{\"LevelTime\": ", "levels/night/level07.json");
    EXPECT_NE(broken.find("levels/night/level07.json: "), std::string::npos) << broken;
    EXPECT_NE(app::level_refusal("[]", "x.json"), "");
}

}  // namespace
