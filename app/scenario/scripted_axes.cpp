/*
 * Keeps one entry per axis name and adds its value to that axis at each poll.
 */
#include "app/scenario/scripted_axes.h"

namespace scenario {

void ScriptedAxes::hold(const std::string& name, float value, bool motion) {
    for (Held& h : held_) {
        if (h.name == name) {
            // The entry keeps the `motion` it was first given; only the value changes.
            h.value = value;
            return;
        }
    }
    held_.push_back(Held{name, value, motion});
}

void ScriptedAxes::poll(engine::Input& input) {
    for (const Held& h : held_) {
        const float sum = input.get_axis(h.name) + h.value;
        if (h.motion) {
            input.set_motion_axis(h.name, sum);
        } else {
            input.set_axis(h.name, sum);
        }
    }
}

}  // namespace scenario
