#pragma once

#include <memory>
#include <string>
#include <thread>

#include "engine/platform/device_state.h"

struct ImFont;
struct ImFontAtlas;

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

    ImGuiLayer();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Starts rasterising the UI fonts on a thread of its own: they need no
    // GL context, so the window and its context can be made meanwhile.
    // Optional; before init(), once.
    void begin_fonts();
    // Needs the window's GL context current. Takes the fonts begin_fonts()
    // made, waiting for them if need be, or makes them now.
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
    // Fills atlas_ and the font pointers; touches nothing else, since it may
    // run on the font thread.
    void build_fonts();

    const DeviceState* devices_ = nullptr;
    float dt_ = 1.0f / 60.0f;
    bool ready_ = false;
    bool open_ = false;
    bool dejavu_ = false;
    ImFont* canvas_font_ = nullptr;
    ImFont* tool_font_ = nullptr;
    // The fonts' atlas, the context's to use and ours to free after it.
    std::unique_ptr<ImFontAtlas> atlas_;
    std::thread font_builder_;
};

}  // namespace engine
