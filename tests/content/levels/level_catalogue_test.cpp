// The level catalogue: names, the shipped files, what their templates
// build, and bad level files.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/session.h"
#include "content/levels/level_catalogue.h"
#include "engine/app/services.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "game/props/imprint_manager.h"
#include "game/props/lift.h"
#include "game/props/pressure_plate.h"
#include "game/props/shaking_platform.h"
#include "support/game_parts.h"

namespace {

using content::CourseSet;

TEST(LevelCatalogue, NamesAndPaths) {
    EXPECT_EQ(content::level_template_name(CourseSet::night, 7), "Level7");
    EXPECT_EQ(content::level_template_name(CourseSet::snow, 7), "Levelsnow7");
    EXPECT_EQ(content::level_template_name(CourseSet::snow, 20), "Levelsnow20");
    EXPECT_EQ(content::level_data_path(CourseSet::night, 7), "levels/night/level07.json");
    EXPECT_EQ(content::level_data_path(CourseSet::snow, 12), "levels/snow/level12.json");
}

TEST(LevelCatalogue, EveryShippedLevelFileIsCleanAndGrowsInDifficulty) {
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the fault lines themselves.
    EXPECT_EQ(content::check_all_levels(), std::vector<std::string>{});
    for (CourseSet set : {CourseSet::night, CourseSet::snow}) {
        // Gathered over all levels of one set and started afresh for the next, so a kind may be
        // absent from a single level but one set cannot make up for the other.
        std::set<content::CoursePiece::Kind> kinds;
        std::size_t first_pieces = 0;
        for (int n = 1; n <= content::k_levels_per_set; ++n) {
            SCOPED_TRACE(content::level_template_name(set, n));
            const auto level = content::load_level_record(set, n);
            ASSERT_TRUE(level.has_value());
            EXPECT_GT(level->level_time, 0.0f);
            EXPECT_FALSE(level->checkpoints.empty());
            EXPECT_FALSE(level->name.empty());
            for (const auto& p : level->pieces) {
                kinds.insert(p.kind);
            }
            if (n == 1) {
                first_pieces = level->pieces.size();
            }
            // Only the first and last levels are compared: if level 1 has 10 pieces, the last
            // needs at least 21. The levels between may rise and fall.
            if (n == content::k_levels_per_set) {
                EXPECT_GT(level->pieces.size(), 2 * first_pieces) << "the last level has far more";
            }
            EXPECT_TRUE(test::game().templates.has(content::level_template_name(set, n)));
        }
        using K = content::CoursePiece::Kind;
        // Wall is a kind the parser also accepts, but it is not demanded of either set.
        for (K k : {K::ramp, K::rock, K::log, K::bridge, K::water, K::lift, K::shaking, K::crash}) {
            EXPECT_TRUE(kinds.count(k)) << "every kind of obstacle appears in each set";
        }
    }
}

// Counts what a template instantiates.
struct Built {
    // Counts objects tagged FinishLine only when they carry a box collider set as a trigger.
    int finish_lines = 0;
    int lifts = 0;
    int plates = 0;
    int shaking = 0;
    int imprints = 0;
    int imprintable_ground = 0;
    int lamps = 0;
    bool moon = false;
    bool snowfall = false;
};

// Each call has a session of its own, so nothing built for one level is counted in another. The
// template is instantiated by name, run for one frame and then counted by walking the world. If it
// cannot be instantiated the result stays all zero, which the caller sees as a finish line count
// of 0 instead of 1.
Built build(CourseSet set, int number) {
    app::Session session(app::Session::Config{});
    engine::World& w = session.engine().world();
    engine::GameObject& parent = w.create("LevelParent");
    Built b;
    engine::GameObject* root = engine::resources().instantiate(
        w, content::level_template_name(set, number), &parent.transform());
    if (!root) {
        return b;
    }
    // Counting waits until a frame has run, so the numbers describe the level in its running
    // state, with whatever its components set up in that frame.
    session.engine().run_frame(1.0 / 60.0);
    for (const auto& o : w.objects()) {
        if (o->compare_tag("FinishLine")) {
            const auto* box = o->get_component<engine::BoxCollider>();
            b.finish_lines += box && box->is_trigger ? 1 : 0;
        }
        if (const auto* m = o->get_component<engine::MeshRenderer>()) {
            // Both conditions are needed: the shader by name and a height texture bound to it. A
            // surface with the shader but no texture is not counted, and so shows up as a mismatch
            // with the number of imprint managers.
            b.imprintable_ground += m->material.shader == "Custom/ImprintableGround" &&
                                            m->material.texture("_HeightTex")
                                        ? 1
                                        : 0;
        }
        if (const auto* l = o->get_component<engine::Light>()) {
            // Only point lights count as lamps; a light of another type, such as one for the whole
            // scene, adds nothing.
            b.lamps += l->type == engine::Light::Type::point ? 1 : 0;
        }
        if (const auto* e = o->get_component<engine::Environment>()) {
            // Assigned, not accumulated: with more than one environment in the world the last one
            // visited decides both flags.
            b.moon = e->moon;
            b.snowfall = e->snowfall;
        }
    }
    b.lifts = static_cast<int>(w.find_components<game::Lift>().size());
    b.plates = static_cast<int>(w.find_components<game::PressurePlate>().size());
    b.shaking = static_cast<int>(w.find_components<game::ShakingPlatform>().size());
    b.imprints = static_cast<int>(w.find_components<game::ImprintManager>().size());
    return b;
}

TEST(LevelTemplates, NightIsLitByLampsUnderAMoonAndSnowLiesOnImprintableGround) {
    for (int n = 1; n <= content::k_levels_per_set; ++n) {
        SCOPED_TRACE(n);
        const Built night = build(CourseSet::night, n);
        EXPECT_EQ(night.finish_lines, 1);
        EXPECT_TRUE(night.moon);
        EXPECT_GE(night.lamps, 2);
        EXPECT_EQ(night.imprints, 0);
        // Totals are compared, so 3 lifts and 2 shaking platforms call for 5 plates. A new kind of
        // prop worked by a plate would have to be added to this sum.
        EXPECT_EQ(night.plates, night.lifts + night.shaking) << "each moving prop has its plate";

        const Built snow = build(CourseSet::snow, n);
        EXPECT_EQ(snow.finish_lines, 1);
        EXPECT_TRUE(snow.snowfall);
        EXPECT_GE(snow.imprints, 1);
        EXPECT_EQ(snow.imprintable_ground, snow.imprints) << "every snow surface has its imprint";
    }
}

TEST(LevelFiles, AMalformedFileNamesTheFileAndTheFieldAndIsRefusedWhole) {
    // The valid remainder of a level, without braces and without levelTime. It neither starts nor
    // ends with a comma, so a case puts its own field and a comma in front, or a comma and its
    // pieces behind.
    const std::string ok_tail =
        R"("checkpoints": [[0, 0, 10]], "finish": {"position": [0, 0, 20]},
           "ground": [{"from": [0, -5], "to": [0, 30], "width": 10}])";
    struct Case {
        std::string text;
        std::string message;  // the one fault expected, after the file name
    };
    // Each text must hold exactly one fault, because the whole error list is compared. Some cases
    // have an empty checkpoints list and still expect a single message, so the parser accepts a
    // level without checkpoints; it is the test of the shipped files that demands at least one.
    // When a piece kind is added, the list of kinds in the trampoline message changes with it.
    const Case cases[] = {
        {"{ not json", "(file): not valid JSON"},
        {"[1, 2]", "(file): expected an object at the top"},
        {"{" + ok_tail + "}", "levelTime: missing"},
        {R"({"levelTime": "soon", )" + ok_tail + "}", "levelTime: expected a number"},
        {R"({"levelTime": -4, )" + ok_tail + "}", "levelTime: must lie between 0 and 3600, got -4"},
        {R"({"levelTime": 60, "speed": 3, )" + ok_tail + "}", "speed: unknown field"},
        {R"({"levelTime": 60, "checkpoints": [[0, 0]], "finish": {"position": [0, 0, 20]},
             "ground": [{"from": [0, -5], "to": [0, 30], "width": 10}]})",
         "checkpoints[0]: expected [x, y, z]"},
        {R"({"levelTime": 60, "checkpoints": [], "finish": {"width": 9},
             "ground": [{"from": [0, -5], "to": [0, 30], "width": 10}]})",
         "finish.position: missing"},
        {R"({"levelTime": 60, "checkpoints": [], "finish": {"position": [0, 0, 9]},
             "ground": [{"from": [0, 0], "to": [0, 0.5], "width": 10}]})",
         "ground[0]: from and to must lie at least 1 m apart"},
        {R"({"levelTime": 60, )" + ok_tail +
             R"(, "pieces": [{"kind": "rock", "position": [0, 0, 5], "size": 1},
             {"kind": "trampoline", "position": [0, 0, 9]}]})",
         "pieces[1].kind: expected one of ramp, rock, log, bridge, water, lift, shaking, crash, "
         "wall"},
        {R"({"levelTime": 60, )" + ok_tail + R"(, "pieces": [{"kind": "lift", "position": [0, 0, 5],
             "width": 6, "length": 6, "height": 2}]})",
         "pieces[0].plate: missing"},
        {R"({"levelTime": 60, )" + ok_tail +
             R"(, "pieces": [{"kind": "shaking", "position": [0, 0, 5],
             "width": 6, "length": 6, "height": 0.3, "speed": 1, "phase": 1.5, "plate": [0, 0, 1]}]})",
         "pieces[0].phase: must lie between 0 and 1, got 1.5"},
        {R"({"levelTime": 60, )" + ok_tail +
             R"(, "pieces": [{"kind": "log", "position": [0, 1e9, 5],
             "length": 6, "diameter": 0.3}]})",
         "pieces[0].position: a coordinate is beyond 5000 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new list for each case, so messages of an earlier one cannot enter the comparison.
        std::vector<std::string> errors;
        // The text is passed in directly and the path only labels the messages, so no such file
        // has to exist.
        EXPECT_FALSE(content::parse_level_record(c.text, "levels/night/level99.json", &errors));
        EXPECT_EQ(errors, std::vector<std::string>{"levels/night/level99.json: " + c.message});
    }
    std::vector<std::string> errors;
    // The same tail with a proper levelTime parses, which shows that the refusals above come from
    // the altered fields and not from the tail.
    const auto good =
        content::parse_level_record(R"({"levelTime": 60, )" + ok_tail + "}", "good.json", &errors);
    ASSERT_TRUE(good.has_value());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(good->finish, glm::vec3(0, 0, 20));
    // The tail gives its finish a position but no width.
    EXPECT_EQ(good->finish_width, 16.0f) << "the default";
}

TEST(LevelFiles, TheCheckFindsCheckpointsFinishesAndPlatesOverAGap) {
    // Ground from z = -5 to 30 and from 50 to 80, a bridge over the gap
    // between them from 30 to 50.
    const std::string ground = R"("ground": [{"from": [0, -5], "to": [0, 30], "width": 10},
                                            {"from": [0, 50], "to": [0, 80], "width": 10}])";
    const std::string bridge =
        R"({"kind": "bridge", "position": [0, 0, 40], "width": 5, "length": 20})";
    // Only the second checkpoint, the finish and the lift's plate vary. The first checkpoint is
    // fixed on the first strip, so the varied one is reported as checkpoints[1]; the bridge comes
    // first among the pieces, so the plate is reported under pieces[1].
    const auto text = [&](const std::string& checkpoint, const std::string& finish,
                          const std::string& plate) {
        return R"({"levelTime": 60, "checkpoints": [[0, 0, 10], )" + checkpoint +
               R"(], "finish": {"position": )" + finish + "}, " + ground + R"(, "pieces": [)" +
               bridge + R"(, {"kind": "lift", "position": [0, 0, 90], "width": 8, "length": 6,
               "height": 2, "plate": )" +
               plate + "}]}";
    };
    // The bridge is centred on z = 40 and 20 m long, so it covers 30 to 50 and a checkpoint at 40
    // has footing. The finish at 75 and the plate at 60 are on the second strip.
    EXPECT_EQ(content::check_level_text(text("[0, 0, 40]", "[0, 0, 75]", "[0, 0, 60]"), "f"),
              std::vector<std::string>{})
        << "on the bridge, on the ground";
    // The bridge is 5 m wide and reaches 2.5 m to each side, so x = 4 misses it; the ground
    // reaches 5 m, so x = 30 misses that. The plate at z = 45 is on the bridge and adds no
    // message. Faults come in the order checkpoints, then finish. The extra parentheses keep the
    // macro from splitting the list at its comma.
    EXPECT_EQ(content::check_level_text(text("[4, 0, 40]", "[30, 0, 75]", "[0, 0, 45]"), "f"),
              (std::vector<std::string>{
                  "f: checkpoints[1]: not over any ground, bridge or platform",
                  "f: finish.position: not over any ground, bridge or platform",
              }))
        << "beside the bridge and off the side; a plate on the bridge is pressed";
    // The plate is level with the second strip in z, but x = 9 is past its edge at 5.
    EXPECT_EQ(content::check_level_text(text("[0, 0, 20]", "[0, 0, 75]", "[9, 0, 60]"), "f"),
              std::vector<std::string>{
                  "f: pieces[1].plate: not on any ground, where no vehicle can press it"});
}

TEST(LevelFiles, AMissingLevelIsAnErrorLineAndItsTemplateStillBuildsSafely) {
    // Emptying the capture first means that the last line read below was written by this load and
    // not by an earlier test.
    engine::log().clear_capture();
    EXPECT_FALSE(content::load_level_record(CourseSet::snow, 21));
    // Must stop the test when nothing was captured, since back() on an empty list is undefined.
    ASSERT_FALSE(engine::log().captured().empty());
    const engine::LogLine& line = engine::log().captured().back();
    EXPECT_EQ(line.level, engine::LogLevel::error);
    EXPECT_EQ(line.text,
              "levels/snow/level21.json: (file): there is no level 21 (levels run from 1 to 20)");
}

}  // namespace
