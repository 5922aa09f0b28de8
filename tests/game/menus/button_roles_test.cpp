// Escape and the controller's B press the control a screen declares as its
// back button, and Start while driving the one declared as pause. The keys
// used to find them by their words; a screen that forgets the role would
// silently lose its back key. So every scene the game holds is built and
// every button that reads as a way back (BACK, NO, CLOSE, CANCEL, RESUME as
// a whole word of its label or name) or as PAUSE must carry that role, and
// no other button may.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_navigator.h"
#include "support/engine_fixture.h"

namespace {

// The words of a label or object name, lower case; a capital after a small
// letter starts a word ("ExitDialogNoButton" is exit, dialog, no, button).
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool starts =
            std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(text[i - 1]));
        if (!std::isalpha(c) || starts) {
            if (!out.back().empty()) {
                out.emplace_back();
            }
            if (!std::isalpha(c)) {
                continue;
            }
        }
        out.back().push_back(static_cast<char>(std::tolower(c)));
    }
    return out;
}

engine::ButtonRole role_its_words_say(const engine::Button& b) {
    for (std::string_view text :
         {engine::UiNavigator::label_of(b), std::string_view(b.game_object().name())}) {
        for (const std::string& w : words_of(text)) {
            if (w == "back" || w == "close" || w == "cancel" || w == "no" || w == "resume") {
                return engine::ButtonRole::back;
            }
            if (w == "pause") {
                return engine::ButtonRole::pause;
            }
        }
    }
    return engine::ButtonRole::none;
}

TEST(WordsOfALabel, SplitOnCapitalsAndPunctuation) {
    EXPECT_EQ(words_of("ExitDialogNoButton"),
              (std::vector<std::string>{"exit", "dialog", "no", "button"}));
    EXPECT_EQ(words_of("RATE NOW"), (std::vector<std::string>{"rate", "now"}));
    EXPECT_EQ(words_of("back_button"), (std::vector<std::string>{"back", "button"}));
}

class EveryScene : public test::EngineFixture {
  protected:
    EveryScene() {
        make_engine({.game_scenes = true});
        with_physics();
    }
};

TEST_F(EveryScene, ButtonsThatReadAsBackOrPauseDeclareThatRole) {
    int declared = 0;
    for (const engine::SceneEntry& scene : eng->scenes().catalogue().entries()) {
        ASSERT_TRUE(eng->scenes().load_now(scene.name)) << scene.name;
        frames(2);  // screens that lay out their buttons in start()
        for (const engine::Button* b : world().find_components<engine::Button>()) {
            EXPECT_EQ(static_cast<int>(b->role), static_cast<int>(role_its_words_say(*b)))
                << scene.name << ": " << b->game_object().name() << " \""
                << engine::UiNavigator::label_of(*b) << "\"";
            declared += b->role != engine::ButtonRole::none ? 1 : 0;
        }
    }
    EXPECT_GT(declared, 0) << "no scene declared a back or pause button at all";
}

}  // namespace
