/*
 * Paints a toast back to front: the whole row in the edge colour, a smaller fill that leaves a 4
 * pixel border, then the text.
 */
#include "engine/ui/toast_box.h"

#include "engine/ui/toast_lane.h"

namespace engine {

void draw_toast(OverlayPainter& painter, int row, std::string_view text, float size) {
    const Rect box = toast_row(row);
    const float e = k_toast_edge_width;
    painter.set_anchor(k_toast_anchor);
    painter.fill(box, k_toast_edge);
    painter.fill(Rect{box.x + e, box.y + e, box.width - 2.0f * e, box.height - 2.0f * e},
                 k_toast_fill);
    painter.text(toast_text(row), text, size, k_toast_ink);
}

}  // namespace engine
