#pragma once

#include "engine/input/input.h"
#include "engine/platform/device_state.h"

namespace engine {

// Hands the keyboard, mouse and game controller of the window to the
// engine's input each frame: held keys by engine code, the controller's
// buttons among them (key::pad_first to key::pad_last), the pointer's
// position, movement and wheel.
class PlatformInput final : public InputSource {
  public:
    explicit PlatformInput(const DeviceState& devices) : devices_(devices) {}
    void poll(Input& input) override;

  private:
    const DeviceState& devices_;
};

}  // namespace engine
