#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/attachment.h"

namespace engine {

class Input;

// Something that feeds the input state once a frame (keyboard and mouse of
// the window, a game controller, on-screen controls, the scenario runner).
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void poll(Input& input) = 0;
};

// Keys by code and named axes, as the frame's input phase left them.
// Held keys and axis values are levels set by sources; pressed/released
// edges are derived once per frame in begin_frame().
class Input {
  public:
    Input();

    bool get_key(int code) const;
    bool get_key_down(int code) const;  // pressed since the previous frame
    bool get_key_up(int code) const;    // released since the previous frame
    // Unknown axes read 0.
    float get_axis(std::string_view name) const;

    // For sources. Out-of-range codes are ignored.
    void set_key(int code, bool held);
    // A control axis (a stick, the arrows, an on-screen pedal) reads -1..1:
    // a larger value is clamped, one that is not a number reads 0. Game
    // code multiplies axes by motor powers and angles, so nothing beyond
    // full deflection may reach it.
    void set_axis(std::string_view name, float value);
    // A pointer-motion axis (mouse or touch movement this frame, scrolling)
    // has no natural bound; only a value that is not finite reads 0.
    void set_motion_axis(std::string_view name, float value);
    void release_all();

    glm::vec2 mouse_position{0.0f};  // window pixels, origin top-left
    glm::vec2 mouse_delta{0.0f};
    float scroll_delta = 0.0f;

    // Polled every frame until the returned handle goes.
    Attachment add_source(InputSource* source);
    // Input phase of the frame: polls the sources, then latches edges.
    void begin_frame();

  private:
    void remove_source(InputSource* source);

    void store_axis(std::string_view name, float value);

    struct Axis {
        std::string name;
        float value;
    };
    std::array<bool, 512> held_{};
    std::array<bool, 512> latched_{};
    std::array<bool, 512> latched_previous_{};
    std::vector<Axis> axes_;
    std::vector<InputSource*> sources_;
};

}  // namespace engine
