/*
 * Wraps ImGui's number and text inputs so that they edit a caller's value in place. The number
 * editors keep a copy, let ImGui write, and put the copy back if the result is not finite, logging
 * the refusal and passing its text out through `notice`. They return true only for a change that
 * was kept.
 */
#include "app/window/field_editors.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <imgui.h>

#include "engine/log/log.h"

namespace app {

namespace {

constexpr int k_max_floats = 4;

// Resizing can move the string's storage, so ImGui must be given the new pointer or it would go on
// writing to the old one.
int grow(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* text = static_cast<std::string*>(data->UserData);
        text->resize(static_cast<std::size_t>(data->BufTextLen));
        data->Buf = text->data();
    }
    return 0;
}

std::string refusal(const char* label) {
    std::string text =
        std::string("inspector: ") + label + ": refused a value out of range (it kept its value)";
    engine::log_warning(text);
    return text;
}

}  // namespace

// One bad component restores them all: {1, inf, 3} goes back whole to `before`.
bool keep_finite(float* values, const float* before, int count) {
    if (std::all_of(values, values + count, [](float v) { return std::isfinite(v); })) {
        return true;
    }
    std::copy(before, before + count, values);
    return false;
}

bool drag_finite_floats(const char* label, float* values, int count, float speed,
                        std::string& notice) {
    // `before` has room for four floats; a larger count would copy past its end.
    count = std::clamp(count, 1, k_max_floats);
    std::array<float, k_max_floats> before{};
    std::copy(values, values + count, before.begin());
    if (!ImGui::DragScalarN(label, ImGuiDataType_Float, values, count, speed)) {
        return false;
    }
    if (!keep_finite(values, before.data(), count)) {
        notice = refusal(label);
        return false;
    }
    return true;
}

bool drag_finite_double(const char* label, double* value, float speed, std::string& notice) {
    const double before = *value;
    if (!ImGui::DragScalar(label, ImGuiDataType_Double, value, speed)) {
        return false;
    }
    if (!std::isfinite(*value)) {
        *value = before;
        notice = refusal(label);
        return false;
    }
    return true;
}

bool edit_text(const char* label, std::string& text) {
    return ImGui::InputText(label, text.data(), text.capacity() + 1,
                            ImGuiInputTextFlags_CallbackResize, grow, &text);
}

}  // namespace app
