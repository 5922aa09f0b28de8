#pragma once

#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/play/inherited_members.h"
#include "game/play/play_twin.h"

namespace game {

// The results screen of a mode. Before its first frame it pays the reward
// into the cash balance, shows the time and the reward, shows the panel of
// the outcome and, on a completion, unlocks the next level when the
// finished one was the highest unlocked and may offer the rate dialog. Its
// buttons go on to the next level, play the level again or return to the
// main menu, each with an interstitial.
//
// FinalGameOver (night) and FinalGameOversnow are this class with their
// twin table.
class ResultsScreen : public engine::Behaviour {
  public:
    static constexpr double k_leave_delay = 2.0;
    // The rate dialog comes with the completion of every third level.
    static constexpr int k_rate_every = 3;

    explicit ResultsScreen(const PlayTwin& twin);

    // Scene fields, in the order the scene editor lists them.
    engine::Ref<engine::GameObject> crash;
    engine::Ref<engine::GameObject> timeUp;
    engine::Ref<engine::GameObject> levelComplete;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::GameObject> earningTxt;
    engine::Ref<engine::GameObject> totalEarningTxt;
    engine::Ref<engine::GameObject> timeTxt;
    engine::Ref<engine::GameObject> dialog;
    engine::AudioClipPtr click;
    engine::Ref<engine::GameObject> NativeAdCanvus;
    int totalEarning = 0;
    engine::Ref<engine::Text> skippedLevelText;
    engine::Ref<engine::GameObject> levelSkippedDialog;
    engine::Ref<engine::GameObject> NextButtonSkip;
    // The game's own page in the app store, opened by rateusnow.
    std::string storeLink;

    void awake() override;
    void start() override;

    void Next();
    void Restart();
    void mainMenu();
    void rateusnow();
    void rateuslater();

    const PlayTwin& twin() const { return twin_; }

    template <class T>
    static void describe(engine::reflect::ClassBuilder<T>& r);

  private:
    void play_click();
    bool outcome_is(std::string_view value) const;

    const PlayTwin& twin_;
};

template <class T>
void ResultsScreen::describe(engine::reflect::ClassBuilder<T>& r) {
    using S = ResultsScreen;
    inherited::field(r, "crash", &S::crash);
    inherited::field(r, "timeUp", &S::timeUp);
    inherited::field(r, "levelComplete", &S::levelComplete);
    inherited::field(r, "loading", &S::loading);
    inherited::field(r, "earningTxt", &S::earningTxt);
    inherited::field(r, "totalEarningTxt", &S::totalEarningTxt);
    inherited::field(r, "timeTxt", &S::timeTxt);
    inherited::field(r, "dialog", &S::dialog);
    inherited::field(r, "click", &S::click);
    inherited::field(r, "NativeAdCanvus", &S::NativeAdCanvus);
    inherited::field(r, "totalEarning", &S::totalEarning);
    inherited::field(r, "skippedLevelText", &S::skippedLevelText);
    inherited::field(r, "levelSkippedDialog", &S::levelSkippedDialog);
    inherited::field(r, "NextButtonSkip", &S::NextButtonSkip);
    inherited::field(r, "storeLink", &S::storeLink);
    inherited::op(r, "Next", &S::Next);
    inherited::op(r, "Restart", &S::Restart);
    inherited::op(r, "mainMenu", &S::mainMenu);
    inherited::op(r, "rateusnow", &S::rateusnow);
    inherited::op(r, "rateuslater", &S::rateuslater);
}

}  // namespace game
