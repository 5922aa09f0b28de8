// `click-gui LABEL` presses an immediate-mode button in the next GUI pass
// and fails, at its own line, when that pass drew no button of the label.
#include <sstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "app/scenario/runner.h"
#include "app/scenario/script.h"
#include "app/session.h"
#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/scene/scene_catalogue.h"
#include "support/game_parts.h"

namespace {

// Draws "Go" every pass and, from the third frame on, "Later" too.
class GuiPanelProbe final : public engine::Behaviour {
  public:
    // Static because the scene's factory creates the probe out of the tests' reach. The counts
    // outlive each world, so run must reset them.
    static inline int go_presses = 0;
    static inline int later_presses = 0;
    int frames = 0;

    static constexpr engine::FramePhase frame_phases() {
        return engine::FramePhase::update | engine::FramePhase::gui;
    }
    void update() override { ++frames; }
    void on_gui() override {
        if (engine::gui::button({10, 10, 100, 40}, "Go")) {
            ++go_presses;
        }
        if (frames >= 3 && engine::gui::button({10, 60, 100, 40}, "Later")) {
            ++later_presses;
        }
    }
};

struct Result {
    int exit_code;
    std::string output;
};

Result run(const std::string& text) {
    // The test's own scene, beside the game's: in the game the script is
    // checked against and in the runner's session.
    const auto build = [](engine::World& w) { w.create("Panel").add_component<GuiPanelProbe>(); };
    test::game().scenes.add("ClickGuiTest", build);
    GuiPanelProbe::go_presses = 0;
    GuiPanelProbe::later_presses = 0;
    auto parsed = scenario::parse_script(text, test::game());
    if (const auto* error = std::get_if<scenario::ParseError>(&parsed)) {
        ADD_FAILURE() << error->message;
        return {-1, ""};
    }
    std::ostringstream out;
    scenario::Runner runner(std::get<scenario::Script>(std::move(parsed)), out);
    runner.session().parts().scenes.add("ClickGuiTest", build);
    const int code = runner.run();
    return {code, out.str()};
}

// Three frames draw "Go" three times, yet the count is 1: the first pass uses up the click.
TEST(ClickGui, PressesTheButtonOfTheNextPassOnce) {
    const Result r = run("load ClickGuiTest\nclick-gui Go\nframes 3\n");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(GuiPanelProbe::go_presses, 1);

    // The press waits for the pass; it does not reach a button drawn later.
    const Result later = run("load ClickGuiTest\nframes 1\nclick-gui Later\nframes 5\n");
    EXPECT_EQ(later.exit_code, 1) << later.output;
    EXPECT_NE(later.output.find("FAILED line 3: click-gui Later"), std::string::npos)
        << later.output;
    EXPECT_NE(later.output.find("no button \"Later\" was drawn in the GUI pass of frame 2 "
                                "(buttons drawn: \"Go\")"),
              std::string::npos)
        << later.output;
    EXPECT_EQ(GuiPanelProbe::later_presses, 0);

    // One more frame before the click moves it to frame 3, the first to draw "Later".
    const Result ok_later = run("load ClickGuiTest\nframes 2\nclick-gui Later\nframes 1\n");
    EXPECT_EQ(ok_later.exit_code, 0) << ok_later.output;
    EXPECT_EQ(GuiPanelProbe::later_presses, 1);
}

// Two ways to have no button: a scene whose pass draws none, and a script that ends with the click
// still waiting.
TEST(ClickGui, FailsWithoutAPassOrAButton) {
    const Result none = run("load EngineTest\nclick-gui Go\nframes 1\n");
    EXPECT_EQ(none.exit_code, 1) << none.output;
    EXPECT_NE(none.output.find("no buttons were drawn"), std::string::npos) << none.output;

    const Result no_pass = run("load ClickGuiTest\nclick-gui Go\n");
    EXPECT_EQ(no_pass.exit_code, 1) << no_pass.output;
    EXPECT_NE(no_pass.output.find("FAILED line 2: click-gui Go\n  the script ended before a GUI "
                                  "pass"),
              std::string::npos)
        << no_pass.output;
    // run resets the counts, so this speaks for the last script alone.
    EXPECT_EQ(GuiPanelProbe::go_presses, 0);
}

}  // namespace
