#pragma once

#include <string>

#include "engine/platform/device_state.h"

struct ImFont;

namespace engine {

// Dear ImGui for the window: its context, the DejaVu fonts, input from
// DeviceState and drawing through the package's OpenGL 3 backend. The
// frame is opened once, by whoever draws first (the retained UI, or the
// window while the game is suspended), and closed by the window.
class ImGuiLayer {
  public:
    // Size the canvas text is rasterised at; drawn larger or smaller from it.
    static constexpr float k_canvas_font_pixels = 48.0f;
    static constexpr float k_tool_font_pixels = 16.0f;

    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Needs the window's GL context current.
    bool init(std::string& error);

    // Hands this pump's devices to the next frame.
    void set_input(const DeviceState& devices, float dt) {
        devices_ = &devices;
        dt_ = dt;
    }
    // Opens the frame if it is not open yet.
    void begin_frame();
    bool frame_open() const { return open_; }
    // Draws the frame into the window's framebuffer and closes it.
    void end_frame();

    // True while a text field of the window's tools is typing.
    bool wants_text_input() const;
    ImFont* canvas_font() const { return canvas_font_; }
    ImFont* tool_font() const { return tool_font_; }
    bool using_dejavu() const { return dejavu_; }

  private:
    const DeviceState* devices_ = nullptr;
    float dt_ = 1.0f / 60.0f;
    bool ready_ = false;
    bool open_ = false;
    bool dejavu_ = false;
    ImFont* canvas_font_ = nullptr;
    ImFont* tool_font_ = nullptr;
};

}  // namespace engine
