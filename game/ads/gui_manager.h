#pragma once

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace game {

// The tester's panel for the native bridge: five immediate-mode buttons, one
// for each dialog and toast, with fixed test texts. Button sizes follow the
// screen: ButtonHeight is the screen height divided by 5 and ButtonWidth the
// screen width divided by 2, less 20, both in whole numbers before they
// become floats (1920 x 1080 gives 940 x 216; 1081 high still gives 216).
// They are computed when the component is made and again every frame, so a
// resize or a turn of the phone takes effect on the next frame.
//
// Every press goes to the bridge's `instance`; inside the editor, or before
// the bridge is set up, the bridge does nothing and so the panel shows
// nothing.
class GuiManager : public engine::Behaviour {
  public:
    float ButtonHeight = 0.0f;
    float ButtonWidth = 0.0f;

    GuiManager();

    static constexpr engine::FramePhase frame_phases() {
        return engine::FramePhase::update | engine::FramePhase::gui;
    }
    void update() override;
    void on_gui() override;

  private:
    void compute_button_size();
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<GuiManager>& r);

}  // namespace game
