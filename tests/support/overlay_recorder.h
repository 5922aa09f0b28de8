#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/canvas_transform.h"
#include "engine/ui/overlay.h"

namespace test {

// Records what an overlay layer asks the window to draw, each rectangle
// with the anchor in force when it was drawn, and presses one label.
class OverlayRecorder final : public engine::OverlayPainter {
  public:
    struct Drawn {
        engine::Rect rect;
        engine::UiAnchor anchor;
        std::string text;  // empty for a fill
        engine::Color color{};
    };

    void fill(const engine::Rect& r, const engine::Color& c) override {
        fills.push_back({r, anchor_, {}, c});
    }
    void text(const engine::Rect& r, std::string_view s, float, const engine::Color& c,
              engine::TextAlign) override {
        texts.push_back({r, anchor_, std::string(s), c});
    }
    bool button(const engine::Rect& r, std::string_view label, engine::ButtonRole) override {
        buttons.push_back({r, anchor_, std::string(label), {}});
        return label == press;
    }
    void set_anchor(engine::UiAnchor a) override { anchor_ = a; }

    std::vector<Drawn> fills;
    std::vector<Drawn> texts;
    std::vector<Drawn> buttons;
    std::string press;

  private:
    engine::UiAnchor anchor_{};
};

// Where a drawn rectangle lands in a window of that size, by the painter's
// rule: its anchor, or (left to itself) the edge of the canvas it touches,
// else the centre.
inline engine::Rect in_window(const OverlayRecorder::Drawn& d, int width, int height) {
    const auto side = [](engine::AnchorSide set, float lo, float hi, float canvas) {
        if (set != engine::AnchorSide::inherit) {
            return set;
        }
        if (lo <= 0.0f && hi < canvas) {
            return engine::AnchorSide::start;
        }
        return hi >= canvas && lo > 0.0f ? engine::AnchorSide::end : engine::AnchorSide::centre;
    };
    const engine::Rect& r = d.rect;
    const engine::UiAnchor a{side(d.anchor.x, r.x, r.x + r.width, engine::k_canvas_width),
                             side(d.anchor.y, r.y, r.y + r.height, engine::k_canvas_height)};
    return engine::CanvasTransform::fit(width, height).to_window(r, a);
}

// A toast as the lane draws it: the box held on to the window's top edge
// and centred across it, the text inside the box with a margin all round;
// on a black scene the box's edge stands out and its text is readable over
// a box nothing of the scene shows through.
// Relative luminance of an sRGB colour, as contrast ratios are reckoned.
inline float luminance(const engine::Color& c) {
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
inline void expect_toast_box(const OverlayRecorder& painter) {
    ASSERT_EQ(painter.fills.size(), 2u) << "the edge, then the box inside it";
    ASSERT_EQ(painter.texts.size(), 1u);
    const OverlayRecorder::Drawn& box = painter.fills[0];
    const OverlayRecorder::Drawn& inner = painter.fills[1];
    const OverlayRecorder::Drawn& text = painter.texts[0];
    EXPECT_EQ(box.anchor.y, engine::AnchorSide::start) << "held on to the top edge";
    EXPECT_EQ(box.anchor.x, engine::AnchorSide::centre);
    EXPECT_EQ(text.anchor.y, box.anchor.y);
    const engine::Rect& b = box.rect;
    const engine::Rect& t = text.rect;
    EXPECT_GE(t.x - b.x, 16.0f);
    EXPECT_GE((b.x + b.width) - (t.x + t.width), 16.0f);
    EXPECT_GE(t.y, b.y);
    EXPECT_LE(t.y + t.height, b.y + b.height);
    const engine::Rect& in = inner.rect;
    EXPECT_GT(in.x, b.x);
    EXPECT_LT(in.x + in.width, b.x + b.width);
    EXPECT_GT(in.y, b.y);
    EXPECT_LT(in.y + in.height, b.y + b.height);
    EXPECT_EQ(box.color.a, 1.0f);
    EXPECT_EQ(inner.color.a, 1.0f) << "a dark scene does not show through";
    EXPECT_GE(luminance(box.color), 0.3f) << "the edge shows on black";
    const float ratio = (luminance(text.color) + 0.05f) / (luminance(inner.color) + 0.05f);
    EXPECT_GE(ratio, 7.0f) << "the text reads on its box";
}

}  // namespace test
