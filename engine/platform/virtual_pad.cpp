/*
 * Feeds button and axis values into an SDL virtual joystick, so that they arrive as controller
 * input. Attaching starts SDL's controller subsystem, creates and opens the device and puts it at
 * rest; destruction gives the subsystem back if SDL is still running. Engine key codes and
 * normalised floats come in, and two helpers turn them into SDL button numbers and 16-bit axis
 * values. Trigger codes leave the button path for the axis one, which is also how the reset lets
 * triggers go.
 */
#include "engine/platform/virtual_pad.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/input/key_code.h"

namespace engine {

namespace {

// The controller button SDL's virtual pad gives for an engine code: its
// buttons are mapped in SDL_GameControllerButton's own order.
int sdl_button(int code) {
    switch (code) {
        case key::pad_south:
            return SDL_CONTROLLER_BUTTON_A;
        case key::pad_east:
            return SDL_CONTROLLER_BUTTON_B;
        case key::pad_west:
            return SDL_CONTROLLER_BUTTON_X;
        case key::pad_north:
            return SDL_CONTROLLER_BUTTON_Y;
        case key::pad_back:
            return SDL_CONTROLLER_BUTTON_BACK;
        case key::pad_start:
            return SDL_CONTROLLER_BUTTON_START;
        case key::pad_left_shoulder:
            return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
        case key::pad_right_shoulder:
            return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
        case key::pad_left_stick:
            return SDL_CONTROLLER_BUTTON_LEFTSTICK;
        case key::pad_right_stick:
            return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
        case key::pad_dpad_up:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case key::pad_dpad_down:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case key::pad_dpad_left:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case key::pad_dpad_right:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        // Trigger codes end here too, since SDL treats triggers as axes; set_button handles those
        // before it asks and turns -1 into false.
        default:
            return -1;
    }
}

Sint16 raw(float value, bool trigger) {
    // Clamping does not remove a NaN and rounding one gives no defined integer, so it becomes 0
    // first. An infinity also becomes 0, not full travel.
    if (!std::isfinite(value)) {
        value = 0.0f;
    }
    if (trigger) {
        // A trigger's whole travel is the axis's whole range.
        const float t = std::clamp(value, 0.0f, 1.0f);
        // Released is the lowest value, not 0: 0 gives -32768, 1 gives 32767, and 0.5 gives -0.5,
        // which lround takes to -1.
        return static_cast<Sint16>(std::lround(-32768.0f + t * 65535.0f));
    }
    // The scale is the same on both sides, -1 giving -32767 and 1 giving 32767, so negating y
    // loses nothing.
    return static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::unique_ptr<VirtualPad> VirtualPad::attach(std::string& error) {
    // SDL drops a pad's presses while its window lacks the focus, which an
    // offscreen window or one on a display without a window manager never
    // has; the virtual pad is a program's, not a person's at another window.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL counts subsystem starts, so each failure after this one must quit once, and the
    // destructor does it for a pad that was handed out.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("no game controllers: ") + SDL_GetError();
        return nullptr;
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // set_button and set_axis pass SDL's controller enum values as raw indices, so the device
    // needs as many axes and buttons as those enums have.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Gravelmoor virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        error = std::string("cannot attach a virtual pad: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (joystick == nullptr) {
        error = std::string("cannot open the virtual pad: ") + SDL_GetError();
        SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    std::unique_ptr<VirtualPad> pad(new VirtualPad());
    pad->joystick_ = joystick;
    pad->index_ = index;
    // An axis at 0 is a trigger about half pulled on raw's scale, so rest is written out here and
    // not assumed from zeroed axes.
    pad->release_all();
    return pad;
}

VirtualPad::~VirtualPad() {
    // After the window quit SDL, the pad went with it.
    if (joystick_ != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
        // Detached by its instance, since device indices move as pads come and go.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickIsVirtual(i) &&
                SDL_JoystickGetDeviceInstanceID(i) ==
                    SDL_JoystickInstanceID(static_cast<SDL_Joystick*>(joystick_))) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool VirtualPad::set_button(int code, bool down) {
    auto* j = static_cast<SDL_Joystick*>(joystick_);
    if (code == key::pad_left_trigger || code == key::pad_right_trigger) {
        set_axis(code == key::pad_left_trigger ? Axis::left_trigger : Axis::right_trigger,
                 down ? 1.0f : 0.0f);
        return true;
    }
    const int button = sdl_button(code);
    if (button < 0) {
        return false;
    }
    // SDL only stores this state and reports it at its next joystick update, so a press and
    // release with no event pump between them go unseen.
    SDL_JoystickSetVirtualButton(j, button, down ? SDL_PRESSED : SDL_RELEASED);
    return true;
}

void VirtualPad::set_axis(Axis axis, float value) {
    auto* j = static_cast<SDL_Joystick*>(joystick_);
    switch (axis) {
        case Axis::left_x:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, raw(value, false));
            break;
        case Axis::left_y:  // SDL's y grows downwards
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, raw(-value, false));
            break;
        case Axis::right_x:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTX, raw(value, false));
            break;
        case Axis::right_y:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_RIGHTY, raw(-value, false));
            break;
        case Axis::left_trigger:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, raw(value, true));
            break;
        case Axis::right_trigger:
            SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, raw(value, true));
            break;
    }
}

void VirtualPad::release_all() {
    // Codes without an SDL button return false, which is ignored. Trigger codes go to their axes,
    // so the next loop needs only the sticks.
    for (int code = key::pad_first; code <= key::pad_last; ++code) {
        set_button(code, false);
    }
    for (Axis a : {Axis::left_x, Axis::left_y, Axis::right_x, Axis::right_y}) {
        set_axis(a, 0.0f);
    }
}

}  // namespace engine
