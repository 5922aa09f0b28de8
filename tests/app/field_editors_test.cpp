// The F1 object browser's fields change game values only to what the player typed:
// never to inf from an out-of-range number, never to a cut-off text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include <imgui.h>

#include "app/window/field_editors.h"

namespace {

// One ImGui context without a window: frames are run by hand and input is
// queued as the platform layer would.
class HeadlessGui {
  public:
    HeadlessGui() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(800, 600);
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int w = 0;
        int h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~HeadlessGui() { ImGui::DestroyContext(); }
    HeadlessGui(const HeadlessGui&) = delete;
    HeadlessGui& operator=(const HeadlessGui&) = delete;

    void frame(const std::function<void()>& body) {
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ImGui::Begin("fields");
        body();
        ImGui::End();
        ImGui::Render();
    }
    void key(ImGuiKey k) {
        // Keys reach this ImGui through its key map, as the SDL back end sets it.
        ImGuiIO& io = ImGui::GetIO();
        io.KeyMap[k] = k;
        io.KeysDown[k] = true;
        frame(body_);
        io.KeysDown[k] = false;
        frame(body_);
    }
    void type(const char* text) {
        ImGui::GetIO().AddInputCharactersUTF8(text);
        frame(body_);
    }
    std::function<void()> body_;
};

TEST(InspectorFields, NonFiniteFloatsAreRefusedAndTheOldValuesKept) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float typed[3];
        bool kept;
    };
    const Case cases[] = {
        {{1.0f, 2.0f, 3.0f}, true},
        {{1.0f, inf, 3.0f}, false},
        {{-inf, 2.0f, 3.0f}, false},
        {{1.0f, 2.0f, std::nanf("")}, false},
    };
    for (const Case& c : cases) {
        const float before[3] = {4.0f, 5.0f, 6.0f};
        float values[3] = {c.typed[0], c.typed[1], c.typed[2]};
        EXPECT_EQ(app::keep_finite(values, before, 3), c.kept);
        for (int i = 0; i < 3; ++i) {
            if (c.kept) {
                EXPECT_EQ(values[i], c.typed[i]);
            } else {
                EXPECT_EQ(values[i], before[i]);
            }
        }
    }
}

TEST(InspectorFields, TextLongerThanAnyBufferIsEditedWhole) {
    HeadlessGui gui;
    std::string text(2000, 'a');
    bool focus = true;
    gui.body_ = [&] {
        if (focus) {
            ImGui::SetKeyboardFocusHere();
            focus = false;
        }
        app::edit_text("Name", text);
    };
    gui.frame(gui.body_);
    gui.frame(gui.body_);
    gui.key(ImGuiKey_End);
    gui.type("b");
    ASSERT_EQ(text.size(), 2001u) << "the field holds " << text.size() << " bytes";
    EXPECT_EQ(text.substr(0, 2000), std::string(2000, 'a'));
    EXPECT_EQ(text.back(), 'b');
}

}  // namespace
