/*
 * Draws immediate-mode controls at pixel rectangles and answers each call with what the player did
 * to it. begin_pass() opens one window over the whole screen, the controls position themselves in
 * it through place(), and end_pass() closes it. Outside a pass nothing is drawn, and a control
 * returns false or the value it was given. Buttons and toggles take the mouse from ImGui and
 * navigation commands from focus_, so either can press them.
 */
#include "engine/platform/imgui_gui.h"

#include <algorithm>
#include <array>
#include <cfloat>

#include <imgui.h>

#include "engine/platform/imgui_layer.h"

namespace engine {

namespace {
// ImGui labels are C strings; GUI texts are short, so a fixed buffer does.
const char* c_string(std::string_view s, std::array<char, 256>& buf) {
    // One byte is kept for the terminator: a 300-byte text is cut to its first 255 bytes.
    const std::size_t n = std::min(s.size(), buf.size() - 1);
    std::copy_n(s.data(), n, buf.data());
    buf[n] = '\0';
    return buf.data();
}
}  // namespace

void ImGuiGui::draw_ring(const Rect& r) {
    // The foreground list is drawn over the windows, so a neighbouring control cannot hide the
    // ring.
    ImGui::GetForegroundDrawList()->AddRect(ImVec2(r.x - 3.0f, r.y - 3.0f),
                                            ImVec2(r.x + r.width + 3.0f, r.y + r.height + 3.0f),
                                            IM_COL32(255, 209, 64, 255), 4.0f, 0, 3.0f);
}

void ImGuiGui::begin_pass() {
    in_pass_ = imgui_.frame_open();
    if (!in_pass_) {
        return;
    }
    focus_.begin(commands_);
    // Cleared once handed over, so a second pass before the next set_nav_commands() does not act
    // on the same press again.
    commands_ = NavCommands{};
    // The third control to take an id gets 2 in each pass. ImGui matches a press to its release by
    // id, so controls must keep their order from frame to frame.
    next_id_ = 0;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // ImGui's own navigation is off because focus_ does that work, and a click must not raise a
    // window this large over the others.
    ImGui::Begin("##gui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                     ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoMove);
    ImGui::PushFont(imgui_.tool_font());
}

void ImGuiGui::end_pass() {
    if (!in_pass_) {
        return;
    }
    focus_.end();
    // Undone in reverse: the font was pushed inside the window, the two style variables before it.
    ImGui::PopFont();
    ImGui::End();
    ImGui::PopStyleVar(2);
    in_pass_ = false;
}

bool ImGuiGui::place(const Rect& r) {
    if (!in_pass_) {
        return false;
    }
    ImGui::SetCursorScreenPos(ImVec2(r.x, r.y));
    return true;
}

bool ImGuiGui::button(const Rect& r, std::string_view text) {
    if (!place(r)) {
        return false;
    }
    std::array<char, 256> buf;
    ImGui::PushID(next_id_++);
    // ImGui reads a size of 0 as fit to the text and a negative one as measured from the window's
    // edge, hence the floor of 1.
    const bool pressed = ImGui::Button(c_string(text, buf),
                                       ImVec2(std::max(r.width, 1.0f), std::max(r.height, 1.0f)));
    const bool hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    if (focus_.focused(focus_.next_ordinal())) {
        draw_ring(r);
    }
    const bool by_keys = focus_.button(r, ButtonRole::none, hovered);
    return pressed || by_keys;
}

void ImGuiGui::box(const Rect& r, std::string_view text) {
    if (!place(r)) {
        return;
    }
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 a(r.x, r.y);
    const ImVec2 z(r.x + r.width, r.y + r.height);
    dl->AddRectFilled(a, z, IM_COL32(20, 22, 26, 200), 4.0f);
    dl->AddRect(a, z, IM_COL32(120, 124, 130, 255), 4.0f);
    if (!text.empty()) {
        // Centred across the box: at x 100 and width 200, a text 80 wide starts at 160.
        const ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size());
        dl->AddText(ImVec2(r.x + (r.width - size.x) * 0.5f, r.y + 4.0f),
                    IM_COL32(230, 230, 230, 255), text.data(), text.data() + text.size());
    }
}

void ImGuiGui::label(const Rect& r, std::string_view text, const Color& color) {
    if (!place(r) || text.empty()) {
        return;
    }
    // Rounds to the nearest byte after clamping: 0.5 becomes 127.5 + 0.5, so 128.
    const auto ch = [](float v) {
        return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    const ImVec4 clip(r.x, r.y, r.x + r.width, r.y + r.height);
    // The text wraps at r.width, and what falls outside r is clipped.
    ImGui::GetWindowDrawList()->AddText(
        ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(r.x, r.y),
        IM_COL32(ch(color.r), ch(color.g), ch(color.b), ch(color.a)), text.data(),
        text.data() + text.size(), r.width, &clip);
}

float ImGuiGui::horizontal_slider(const Rect& r, float value, float min, float max) {
    if (!place(r)) {
        return value;
    }
    ImGui::PushID(next_id_++);
    ImGui::SetNextItemWidth(std::max(r.width, 1.0f));
    float v = value;
    // The bounds may come reversed: min 10 and max 0 give a slider from 0 to 10. The empty format
    // hides the number.
    ImGui::SliderFloat("##slider", &v, std::min(min, max), std::max(min, max), "");
    ImGui::PopID();
    return v;
}

bool ImGuiGui::toggle(const Rect& r, bool value, std::string_view text) {
    if (!place(r)) {
        return value;
    }
    std::array<char, 256> buf;
    ImGui::PushID(next_id_++);
    bool v = value;
    ImGui::Checkbox(c_string(text, buf), &v);
    const bool hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    if (focus_.focused(focus_.next_ordinal())) {
        draw_ring(r);
    }
    // A click has already flipped v in Checkbox(); a press through focus_ flips it here.
    if (focus_.button(r, ButtonRole::none, hovered)) {
        v = !v;
    }
    return v;
}

}  // namespace engine
