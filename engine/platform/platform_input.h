#pragma once

#include "engine/input/input.h"
#include "engine/platform/device_state.h"

namespace engine {

// Hands the keyboard and mouse of the window to the engine's input each
// frame: held keys by engine code, the pointer's position, movement and
// wheel.
class PlatformInput final : public InputSource {
  public:
    explicit PlatformInput(const DeviceState& devices) : devices_(devices) {}
    void poll(Input& input) override;

  private:
    const DeviceState& devices_;
};

}  // namespace engine
