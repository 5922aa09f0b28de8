#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/reflect/registry.h"
#include "engine/ui/text.h"

namespace game {

// The garage: browse the vehicles one at a time with the cash balance, the
// shown vehicle's price and whether it is owned; confirm an owned vehicle
// and go on to the mode selection, or open the purchase dialogs on one not
// owned yet; back to the main menu. The buying side (the offer test, the
// purchase and the rewarded-video cash) is in vehicle_selection_cash.cpp.
//
// Vehicle index i (0 to 6) is owned when "Vehicle<i+1>" holds 1; index 0 is
// written owned every time the garage is shown. An index of 7 or more has
// no ownership key and counts as owned.
class VehicleSelection : public engine::Behaviour {
  public:
    // Seconds of game time from Next or Back to the panel swap.
    static constexpr double k_swap_delay = 3.5;
    // Cash a completed rewarded video pays, whatever the network reports.
    static constexpr int k_reward_cash = 100;
    // Indices with an ownership key; the charged prices cover 1 to 6.
    static constexpr int k_keyed_vehicles = 7;

    // Set in the scene.
    engine::AudioClipPtr click;          // Next, Back and the dialogs' buttons
    engine::AudioClipPtr SettingsClick;  // the browse arrows
    engine::Ref<engine::Text> totalEarningTxt;
    engine::Ref<engine::Text> vehiclepricetxt;
    engine::Ref<engine::GameObject> lockedImage;
    engine::Ref<engine::GameObject> buyBtn;
    engine::Ref<engine::GameObject> rightButton;
    engine::Ref<engine::GameObject> leftButton;
    // One display entry per vehicle in index order; its length is the
    // number of vehicles N. `vehicles` (the garage models) and
    // `vehicleprice` (the shown prices) follow the same order.
    std::vector<engine::Ref<engine::GameObject>> vehicleList;
    std::vector<engine::Ref<engine::GameObject>> vehicles;
    std::vector<int> vehicleprice;
    // The charged prices of indices 1 to 6. An unset price reads 0.
    int Vehicle2Price = 0;
    int Vehicle3Price = 0;
    int Vehicle4Price = 0;
    int Vehicle5Price = 0;
    int Vehicle6Price = 0;
    int Vehicle7Price = 0;
    engine::Ref<engine::GameObject> unlockDialog;
    engine::Ref<engine::GameObject> insuficientCash;
    engine::Ref<engine::GameObject> vehcicleselectionPanel;
    engine::Ref<engine::GameObject> vehicleSelectionScript;
    engine::Ref<engine::GameObject> mainMenuPanel;
    engine::Ref<engine::GameObject> mainMenuScript;
    engine::Ref<engine::GameObject> LevelSelectionPanel;
    engine::Ref<engine::GameObject> LevelSelectionScript;
    engine::Ref<engine::GameObject> loading;

    // The shown vehicle; its scene value is the one shown first, and it
    // keeps its value while the scene lives.
    int activeObjectIdx = 0;
    // Vehicle model 0, taken before the first frame.
    engine::Ref<engine::Transform> target;

    void start() override;
    void on_enable() override;
    void on_disable() override;
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;

    // Browsing, the lock display, Next and Back.
    void LeftFun();
    void RightFun();
    void NextBtnFun();
    void BackButtonFun();
    void ResetPosition();
    void playClickSound();
    void SettingsClickSound();
    void setLeftRightButtons(int number, int min, int max);
    void setLocks();

    // Buying and rewarded cash (vehicle_selection_cash.cpp).
    void showDialogs();
    void UnlockYesFun();
    void unlockFunction();
    void UnlockNoBtn();
    void CashOKBtnFun();
    void showAd();
    void Givereward();

    // The price charged for index i (1 to 6); -1 for the indices that have
    // none (0, which is always owned, and 7 or more).
    int charged_price(int index) const;
    int vehicle_count() const { return static_cast<int>(vehicleList.size()); }

  private:
    // True while the shown vehicle is not owned; recomputed every frame.
    bool isLocked = false;

    void show_only(int index);
    engine::Sequence waitforNext11();
    engine::Sequence waitforback();
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<VehicleSelection>& r);

}  // namespace game
