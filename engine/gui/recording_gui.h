#pragma once

#include <string>
#include <vector>

#include "engine/gui/gui_backend.h"

namespace engine {

// Headless GUI: remembers what the last pass drew and lets tests operate a
// control by its label. A press is consumed by the first matching button of
// the next pass, so it reports true exactly once.
class RecordingGui final : public GuiBackend {
  public:
    enum class Kind { button, box, label, slider, toggle };
    struct Draw {
        Kind kind;
        Rect rect;
        std::string text;
        float value = 0.0f;
    };

    void begin_pass() override;
    void end_pass() override;
    bool button(const Rect& r, std::string_view text) override;
    void box(const Rect& r, std::string_view text) override;
    void label(const Rect& r, std::string_view text, const Color& color) override;
    float horizontal_slider(const Rect& r, float value, float min, float max) override;
    bool toggle(const Rect& r, bool value, std::string_view text) override;

    void press(std::string label) { pending_presses_.push_back(std::move(label)); }
    // Sets the slider drawn at this index (in draw order) on the next pass.
    void set_slider(int index, float value) {
        slider_index_ = index;
        slider_value_ = value;
    }
    const std::vector<Draw>& last_pass() const { return last_; }
    bool drew_text(std::string_view text) const;

  private:
    void record(Kind kind, const Rect& r, std::string_view text, float value = 0.0f);

    std::vector<Draw> current_;
    std::size_t used_ = 0;  // records of current_ written in this pass
    std::vector<Draw> last_;
    std::vector<std::string> pending_presses_;
    int slider_index_ = -1;
    float slider_value_ = 0.0f;
    int sliders_seen_ = 0;
};

}  // namespace engine
