#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"

namespace game {

class VehicleRecovery;

// Draws a recovery's fade: a full-screen shade over the course and the HUD
// whose opacity follows VehicleRecovery::fade, so the vehicle's jump back to
// the checkpoint happens behind black rather than as a cut. The shade's
// object is shown only while the fade is under way, so a clear screen costs
// no draw. It follows the fade in late_update, after the recovery has moved
// it on this frame, so the two are never a frame apart. The shade stops
// neither the pointer nor the keys (a player who pauses mid-fade gets the
// pause menu and Escape as ever), and it is hidden while the game is paused,
// so the menu is not left under a dark screen.
class ScreenFade final : public engine::Behaviour {
  public:
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::late_update; }
    engine::Ref<VehicleRecovery> recovery;
    engine::Ref<engine::Image> shade;  // on a child object, drawn over everything made before it
    engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};  // the shade at full fade

    void late_update() override;
};

}  // namespace game
