#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"
#include "engine/ui/button.h"
#include "game/menus/level_selection_twin.h"

namespace game {

// A mode's level selection: which levels are unlocked, the choice of one,
// writing it for the gameplay scene and starting that scene; back to the
// menu scene; an unlock button, which plays a rewarded video and unlocks
// the next level on its reward (unlocklevelbutton). The night
// (`Levelselection`) and snow (`LevelselectionSnow`) screens are this one
// implementation with their own twin table, each under its own class name.
//
// Level L (from 1) is unlocked when L <= the mode's unlocked-level number.
class LevelSelectionScreen : public engine::Behaviour {
  public:
    static constexpr double k_level_delay = 0.1;  // nextButtonFunction's wait, seconds
    static constexpr double k_back_delay = 2.0;   // BackButton's wait, seconds
    static constexpr const char* k_first_visit_marker = "20";

    // Set in the scene.
    engine::AudioClipPtr click;
    // One button per level in level order; each one's first child is its
    // lock mark, and its click calls LoadLevel with its number as text.
    std::vector<engine::Ref<engine::Button>> levelButton;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::GameObject> lockDialog;
    engine::Ref<engine::GameObject> lvlBg;   // first page of level buttons
    engine::Ref<engine::GameObject> lvlBg1;  // second page

    // The level chosen; 1 on construction and each time the screen is shown.
    int levelNum = 1;

    void on_enable() override;
    void on_disable() override;

    void playClickSound();
    void unlockLevels(int num);
    void LoadLevel(std::string levelName);
    void selectlevel();
    void nextButtonFunction();
    void OkButtonClick();
    void BackButton();
    void unlocklevelbutton();
    // The unlock button: plays the rewarded video whose reward calls
    // unlocklevelbutton once.
    void showAd();
    void rightbtn();
    void leftbtn();

    const LevelSelectionTwin& twin() const { return twin_; }

    // Registers the shared fields and operations under a twin's own class.
    template <class T>
    static void describe(engine::reflect::ClassBuilder<T>& r);

  protected:
    explicit LevelSelectionScreen(const LevelSelectionTwin& twin) : twin_(twin) {}

    bool locked() const { return unlockLevelNum < levelNum; }
    // Shows the loading panel and loads the gameplay scene after `delay`.
    void start_level_after(double delay);

  private:
    const LevelSelectionTwin& twin_;
    // The mode's unlocked-level number, as of the last show or unlock.
    int unlockLevelNum = 0;

    engine::Sequence WaitforBack();
};

template <class T>
void LevelSelectionScreen::describe(engine::reflect::ClassBuilder<T>& r) {
    using S = LevelSelectionScreen;
    r.field("levelButton",
            static_cast<std::vector<engine::Ref<engine::Button>> T::*>(&S::levelButton));
    r.field("loading", static_cast<engine::Ref<engine::GameObject> T::*>(&S::loading));
    r.field("lockDialog", static_cast<engine::Ref<engine::GameObject> T::*>(&S::lockDialog));
    r.field("lvlBg", static_cast<engine::Ref<engine::GameObject> T::*>(&S::lvlBg));
    r.field("lvlBg1", static_cast<engine::Ref<engine::GameObject> T::*>(&S::lvlBg1));
    r.field("levelNum", static_cast<int T::*>(&S::levelNum));
    r.field("unlockLevelNum", static_cast<int T::*>(&S::unlockLevelNum));
    r.op("playClickSound", &S::playClickSound);
    r.template op<int>("unlockLevels", &S::unlockLevels);
    r.template op<std::string>("LoadLevel", &S::LoadLevel);
    r.op("selectlevel", &S::selectlevel);
    r.op("nextButtonFunction", &S::nextButtonFunction);
    r.op("OkButtonClick", &S::OkButtonClick);
    r.op("BackButton", &S::BackButton);
    r.op("unlocklevelbutton", &S::unlocklevelbutton);
    r.op("showAd", &S::showAd);
    r.op("rightbtn", &S::rightbtn);
    r.op("leftbtn", &S::leftbtn);
}

}  // namespace game
