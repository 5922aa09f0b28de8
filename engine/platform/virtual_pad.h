#pragma once

#include <memory>
#include <string>

namespace engine {

// A game controller that exists only inside this process, on SDL's virtual
// joysticks: the window's pump finds it as it finds a pad plugged in, so
// tests and the pad tool (gravelmoor-pad) drive the game by controller
// without one. Nothing in the game itself makes one.
//
// Needs SDL's video (a window) to be up, for the events that announce it.
class VirtualPad {
  public:
    enum class Axis { left_x, left_y, right_x, right_y, left_trigger, right_trigger };

    // Attaches a pad with every button and axis at rest, or says why not.
    static std::unique_ptr<VirtualPad> attach(std::string& error);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // Holds or lets go the button with this engine code (key::pad_first to
    // key::pad_last; a trigger's code pulls it all the way). False for any other code.
    bool set_button(int code, bool down);
    // Sticks in -1..1 with y up, triggers in 0..1, as GamepadState reads them.
    void set_axis(Axis axis, float value);
    // Every button and axis back at rest.
    void release_all();

  private:
    VirtualPad() = default;
    void* joystick_ = nullptr;
    int index_ = -1;
};

}  // namespace engine
