// The medal times of a level file: read as written, and every way they can
// be unreachable or out of order is refused, naming the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/levels/level_catalogue.h"

namespace {

// The medals text goes in front of the checkpoints, so it must end with its own comma or be empty.
// The time limit is fixed at 60 s, which the bronze cases rely on.
std::string level_with(const std::string& medals) {
    return R"({"levelTime": 60, )" + medals +
           R"("checkpoints": [[0, 0, 10]], "finish": {"position": [0, 0, 20]},
              "ground": [{"from": [0, -5], "to": [0, 30], "width": 10}]})";
}

TEST(LevelMedals, TheTimesReadAsWrittenAndBadOnesNameTheirField) {
    std::vector<std::string> errors;
    const auto good = content::parse_level_record(
        level_with(R"("medals": {"gold": 20, "silver": 25.5, "bronze": 60}, )"), "f", &errors);
    // The message reads errors[0] only when there is one, as a refusal without a message would
    // otherwise index an empty list.
    ASSERT_TRUE(good.has_value()) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(good->medals.gold, 20.0f);
    EXPECT_EQ(good->medals.silver, 25.5f);
    EXPECT_EQ(good->medals.bronze, 60.0f) << "bronze may be the whole time limit";

    struct Case {
        std::string medals;
        std::string message;
    };
    // The order is strict: silver equal to gold at 30 s is refused. The time limit is inclusive:
    // bronze at 60 s was accepted above, and 61 s is refused.
    const Case cases[] = {
        {R"("medals": 20, )", "f: medals: expected an object with gold, silver and bronze"},
        {R"("medals": {"gold": 20, "silver": 30}, )", "f: medals.bronze: missing"},
        {R"("medals": {"gold": 20, "silver": 30, "bronze": 40, "platinum": 10}, )",
         "f: medals.platinum: unknown field"},
        {R"("medals": {"gold": 0, "silver": 30, "bronze": 40}, )",
         "f: medals.gold: must lie between 1 and 3600, got 0"},
        {R"("medals": {"gold": 30, "silver": 30, "bronze": 40}, )",
         "f: medals.silver: must be longer than gold (30 s)"},
        {R"("medals": {"gold": 20, "silver": 45, "bronze": 40}, )",
         "f: medals.bronze: must be longer than silver (45 s)"},
        {R"("medals": {"gold": 20, "silver": 30, "bronze": 61}, )",
         "f: medals.bronze: must lie within the time limit (60 s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.medals);
        // The list is shared by all cases, so it is emptied before each to leave one message to
        // compare.
        errors.clear();
        EXPECT_FALSE(content::parse_level_record(level_with(c.medals), "f", &errors));
        EXPECT_EQ(errors, std::vector<std::string>{c.message});
    }
}

TEST(LevelMedals, AFileWithoutMedalsReadsButAwardsNone) {
    const auto level = content::parse_level_record(level_with(""), "f");
    ASSERT_TRUE(level.has_value());
    // Leaving medals out is no fault: the level still loads, and valid() tells such a level from
    // one with times to beat.
    EXPECT_FALSE(level->medals.valid());
    EXPECT_EQ(level->medals.medal_for(1000), game::Medal::none);
}

}  // namespace
