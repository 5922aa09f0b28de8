#pragma once

#include "engine/gui/gui_backend.h"
#include "engine/ui/nav_commands.h"
#include "engine/ui/overlay_focus.h"

namespace engine {

class ImGuiLayer;

// The immediate-mode GUI drawn with Dear ImGui: one transparent window over
// the whole screen holds each pass's controls at their pixel rectangles.
// Buttons report a press on release over the button, once. The keyboard
// and the controller reach its buttons and toggles too (OverlayFocus), with
// the commands the window hands over before each frame.
class ImGuiGui final : public GuiBackend {
  public:
    explicit ImGuiGui(ImGuiLayer& imgui) : imgui_(imgui) {}

    void begin_pass() override;
    void end_pass() override;
    bool button(const Rect& r, std::string_view text) override;
    void box(const Rect& r, std::string_view text) override;
    void label(const Rect& r, std::string_view text, const Color& color) override;
    float horizontal_slider(const Rect& r, float value, float min, float max) override;
    bool toggle(const Rect& r, bool value, std::string_view text) override;

    void set_nav_commands(const NavCommands& commands) { commands_ = commands; }
    const OverlayFocus& focus() const { return focus_; }

  private:
    void draw_ring(const Rect& r);
    bool place(const Rect& r);
    ImGuiLayer& imgui_;
    bool in_pass_ = false;
    int next_id_ = 0;
    NavCommands commands_;
    OverlayFocus focus_;
};

}  // namespace engine
