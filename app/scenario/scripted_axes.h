#pragma once

#include <string>
#include <vector>

#include "engine/input/input.h"

namespace scenario {

// The `axis` command's values, held like a stick left where it was pushed.
// Polled after the session's keyboard, controller and touch layers, which
// write every axis afresh each frame: the script's value is added on top of
// what they read, as one more controller would be, so a script can hold an
// axis and still press keys, and an axis set back to 0 leaves the keys alone.
class ScriptedAxes final : public engine::InputSource {
  public:
    // A pointer-motion axis carries no -1..1 bound (see engine::Input).
    void hold(const std::string& name, float value, bool motion);
    void poll(engine::Input& input) override;

  private:
    struct Held {
        std::string name;
        float value;
        bool motion;
    };
    std::vector<Held> held_;
};

}  // namespace scenario
