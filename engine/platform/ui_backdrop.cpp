#include "engine/platform/ui_backdrop.h"

#include <cstdint>

#include <epoxy/gl.h>

namespace engine {

namespace {

void clear_to_backdrop(const ImDrawList* /*list*/, const ImDrawCmd* cmd) {
    const auto colour = static_cast<ImU32>(reinterpret_cast<std::uintptr_t>(cmd->UserCallbackData));
    const auto channel = [colour](int shift) {
        return static_cast<float>((colour >> shift) & 0xFFu) / 255.0f;
    };
    // The UI's scissor box is the previous command's; the backdrop is the
    // whole window's. The backend sets the box again before its next draw.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT),
                 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
}

}  // namespace

void add_backdrop_clear(ImDrawList& list, ImU32 colour) {
    list.AddCallback(&clear_to_backdrop,
                     reinterpret_cast<void*>(static_cast<std::uintptr_t>(colour)));
}

}  // namespace engine
