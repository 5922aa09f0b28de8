/*
 * Owns the ImGui context and its font atlas, and runs one frame at a time from device input to
 * OpenGL drawing. The fonts are built first, on font_builder_ or inside init(), which joins that
 * thread before it reads the results. After a successful init(), each frame goes through
 * set_input(), begin_frame() and end_frame(). ready_ guards the calls that need a context, and
 * open_ makes a repeated begin_frame() or end_frame() do nothing.
 */
#include "engine/platform/imgui_layer.h"

#include <filesystem>

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "engine/log/log.h"

namespace engine {

namespace {
constexpr const char* k_font_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

ImGuiLayer::ImGuiLayer() = default;

ImGuiLayer::~ImGuiLayer() {
    // Joined first: build_fonts() writes to members of this object, and destroying a std::thread
    // that is still joinable ends the program.
    if (font_builder_.joinable()) {
        font_builder_.join();
    }
    if (ready_) {
        if (open_) {
            ImGui::EndFrame();
        }
        // The backend goes before the context it keeps its state in, and deletes its GL objects,
        // so the GL context must still be current. atlas_ is freed after both, as a member.
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
    }
}

void ImGuiLayer::build_fonts() {
    atlas_ = std::make_unique<ImFontAtlas>();
    std::error_code ec;
    // With the error_code a failed lookup does not throw; it counts as a missing font.
    if (std::filesystem::exists(k_font_path, ec)) {
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        // Latin and its supplement, and the tick of a finished level (U+2713).
        static const ImWchar k_ranges[] = {0x0020, 0x00ff, 0x2713, 0x2713, 0};
        // Added first, so it is also the font ImGui uses when none is pushed.
        tool_font_ = atlas_->AddFontFromFileTTF(k_font_path, k_tool_font_pixels, &cfg);
        canvas_font_ =
            atlas_->AddFontFromFileTTF(k_font_path, k_canvas_font_pixels, &cfg, k_ranges);
    }
    // Both sizes must load. If either fails, Clear() drops the other too and both pointers take
    // the built-in font, so neither is left dangling.
    dejavu_ = tool_font_ && canvas_font_;
    if (!dejavu_) {
        atlas_->Clear();
        tool_font_ = atlas_->AddFontDefault();
        canvas_font_ = tool_font_;
    }
    // Rasterised here, in the form the GL backend uploads.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // The outputs go unused: the call is made because the atlas keeps the pixels it builds.
    atlas_->GetTexDataAsRGBA32(&pixels, &width, &height);
}

void ImGuiLayer::begin_fonts() {
    // The UI library counts its allocations in the current context, if there
    // is one: a thread may build fonts only while no context exists.
    if (atlas_ || font_builder_.joinable() || ImGui::GetCurrentContext() != nullptr) {
        return;
    }
    font_builder_ = std::thread([this] { build_fonts(); });
}

bool ImGuiLayer::init(std::string& error) {
    IMGUI_CHECKVERSION();
    // After the join atlas_ and the font pointers are this thread's to read. An atlas left by an
    // earlier init() that failed is used again.
    if (font_builder_.joinable()) {
        font_builder_.join();
    } else if (!atlas_) {
        build_fonts();
    }
    if (!dejavu_) {
        log_info(std::string("UI: ") + k_font_path + " not found; using the built-in font");
    }
    ImGui::CreateContext(atlas_.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the inspector's layout is not worth a file in the work tree
    io.BackendPlatformName = "engine_sdl";
    // Keys by engine code: the navigation block as the inspector's text fields need it.
    io.KeyMap[ImGuiKey_Tab] = key::tab;
    // KeyMap holds indices into KeysDown, which begin_frame() fills by engine code, so the two
    // must use the same codes.
    io.KeyMap[ImGuiKey_LeftArrow] = key::left_arrow;
    io.KeyMap[ImGuiKey_RightArrow] = key::right_arrow;
    io.KeyMap[ImGuiKey_UpArrow] = key::up_arrow;
    io.KeyMap[ImGuiKey_DownArrow] = key::down_arrow;
    io.KeyMap[ImGuiKey_PageUp] = key::page_up;
    io.KeyMap[ImGuiKey_PageDown] = key::page_down;
    io.KeyMap[ImGuiKey_Home] = key::home;
    io.KeyMap[ImGuiKey_End] = key::end;
    io.KeyMap[ImGuiKey_Insert] = key::insert;
    io.KeyMap[ImGuiKey_Delete] = key::delete_key;
    io.KeyMap[ImGuiKey_Backspace] = key::backspace;
    io.KeyMap[ImGuiKey_Space] = key::space;
    io.KeyMap[ImGuiKey_Enter] = key::return_key;
    io.KeyMap[ImGuiKey_Escape] = key::escape;
    // The letters serve the text field shortcuts: select all, copy, paste, cut, redo and undo.
    io.KeyMap[ImGuiKey_A] = 'a';
    io.KeyMap[ImGuiKey_C] = 'c';
    io.KeyMap[ImGuiKey_V] = 'v';
    io.KeyMap[ImGuiKey_X] = 'x';
    io.KeyMap[ImGuiKey_Y] = 'y';
    io.KeyMap[ImGuiKey_Z] = 'z';

    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4.0f;
    style.FrameRounding = 3.0f;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the UI library cannot draw with this OpenGL context";
        // ready_ stays false, so later frame calls do nothing and the destructor leaves ImGui
        // alone.
        ImGui::DestroyContext();
        return false;
    }
    ready_ = true;
    return true;
}

void ImGuiLayer::begin_frame() {
    if (!ready_ || open_) {
        return;
    }
    ImGuiIO& io = ImGui::GetIO();
    // The devices are read here, not in set_input(), which keeps only their address: they must
    // still exist when the frame opens.
    if (devices_) {
        const DeviceState& d = *devices_;
        io.DisplaySize =
            ImVec2(static_cast<float>(d.window_width), static_cast<float>(d.window_height));
        io.MousePos = ImVec2(d.mouse_position.x, d.mouse_position.y);
        io.MouseDown[0] = d.key(key::mouse0);
        io.MouseDown[1] = d.key(key::mouse1);
        io.MouseDown[2] = d.key(key::mouse2);
        io.MouseWheel = d.wheel;
        // Raw keys, not game_key(): a tool's text field needs them just while keyboard_captured
        // hides them from the game. The loop stops at the shorter of the two arrays.
        for (int k = 0; k < key::count && k < static_cast<int>(IM_ARRAYSIZE(io.KeysDown)); ++k) {
            io.KeysDown[k] = d.keys[static_cast<std::size_t>(k)];
        }
        io.KeyShift = d.key(key::left_shift) || d.key(key::right_shift);
        io.KeyCtrl = d.key(305) || d.key(306);
        io.KeyAlt = d.key(307) || d.key(308);
        if (d.text[0] != '\0') {
            io.AddInputCharactersUTF8(d.text.data());
        }
    }
    // ImGui needs a time step above zero, so a dt of 0 or less becomes a sixtieth of a second.
    io.DeltaTime = dt_ > 0.0f ? dt_ : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    open_ = true;
}

bool ImGuiLayer::wants_text_input() const {
    // GetIO() needs a context, hence the ready_ test first.
    return ready_ && ImGui::GetIO().WantTextInput;
}

void ImGuiLayer::end_frame() {
    if (!open_) {
        return;
    }
    // Render() also ends the ImGui frame, so no EndFrame() is needed here.
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    open_ = false;
}

}  // namespace engine
