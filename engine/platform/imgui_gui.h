#pragma once

#include "engine/gui/gui_backend.h"

namespace engine {

class ImGuiLayer;

// The immediate-mode GUI drawn with Dear ImGui: one transparent window over
// the whole screen holds each pass's controls at their pixel rectangles.
// Buttons report a press on release over the button, once.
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

  private:
    bool place(const Rect& r);
    ImGuiLayer& imgui_;
    bool in_pass_ = false;
    int next_id_ = 0;
};

}  // namespace engine
