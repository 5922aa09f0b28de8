/*
 * Draws the interface through ImGui and turns pointer and key input into clicks. The world's own
 * elements go to the background list by way of draw_world, while overlay layers call back into
 * fill, text and button. A frame runs render or draw_suspended, then draw_overlays, then
 * apply_clicks. The first of these to run fixes the canvas transform and the pointer's edges for
 * the whole frame. A click on a world element is held pending until apply_clicks, so an overlay
 * drawn over it can still claim or block it.
 */
#include "engine/platform/ui_painter.h"
#include "engine/core/player_avatar.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>

#include <imgui.h>

#include "engine/app/application.h"
#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/imgui_layer.h"
#include "engine/platform/ui_backdrop.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

// Components outside 0 to 1 are clamped, so brightened colours may overshoot. Adding a half rounds
// to nearest: 0.5 gives 127.5 + 0.5 = 128.
ImU32 to_imgui(const Color& c) {
    const auto ch = [](float v) {
        return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

// Alpha is left alone, so shading a control does not make it see-through.
Color scaled(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}

// A rectangle that covers the whole canvas is a backdrop: it covers the
// whole window, bands outside the canvas included.
bool whole_canvas(const Rect& r) {
    return r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= k_canvas_width &&
           r.y + r.height >= k_canvas_height;
}

// An overlay's rectangle that touches an edge of the canvas (a banner, a
// corner ad) stays on that edge of the window; the rest centre, as the
// canvas does.
UiAnchor edge_anchor(const Rect& r) {
    // Works on one axis. Touching just the low edge gives start and just the high edge gives end;
    // a span that reaches both edges, or neither, gives centre.
    const auto side = [](float lo, float hi, float canvas) {
        if (lo <= 0.0f && hi < canvas) {
            return AnchorSide::start;
        }
        if (hi >= canvas && lo > 0.0f) {
            return AnchorSide::end;
        }
        return AnchorSide::centre;
    };
    return {side(r.x, r.x + r.width, k_canvas_width), side(r.y, r.y + r.height, k_canvas_height)};
}

// A fully transparent image lets the pointer through, and so does a Text. A button blocks even
// when it is not interactable, so a press on it does not fall to what lies beneath.
bool blocks_pointer(const UiElement* e) {
    if (const auto* img = dynamic_cast<const Image*>(e)) {
        return img->color.a > 0.0f && img->blocks_input;
    }
    return dynamic_cast<const Button*>(e) || dynamic_cast<const Toggle*>(e);
}

}  // namespace

UiPainter::UiPainter(ImGuiLayer& imgui, const DeviceState& devices)
    : imgui_(imgui), devices_(devices) {}

// A time scale of zero counts as not driving, so with the game's time stopped the keys go to the
// panels even though a player exists.
bool UiPainter::player_driving() {
    const Services& s = services();
    const GameObject* player = s.world ? PlayerAvatar::find_active(*s.world) : nullptr;
    return player && s.time && s.time->time_scale > 0.0;
}

// Expects window pixels, not canvas units. The margin and line scale with the canvas but stay at
// least 2 pixels: at scale 0.25 the margin would be 1.5 and becomes 2.
void UiPainter::draw_ring(const Rect& r) {
    const float pad = std::max(2.0f, 6.0f * canvas_.scale);
    const float thick = std::max(2.0f, 5.0f * canvas_.scale);
    ImGui::GetForegroundDrawList()->AddRect(
        ImVec2(r.x - pad, r.y - pad), ImVec2(r.x + r.width + pad, r.y + r.height + pad),
        to_imgui(Color(1.0f, 0.82f, 0.25f, 1.0f)), 8.0f * canvas_.scale, 0, thick);
}

void UiPainter::update_pointer() {
    // Runs once a frame however many drawing passes call it. A second run would compare the button
    // with the state just stored in was_down_ and lose the press or release. apply_clicks clears
    // the flag for the next frame.
    if (pointer_updated_) {
        return;
    }
    pointer_updated_ = true;
    canvas_ = CanvasTransform::fit(devices_.window_width, devices_.window_height);
    const bool down = devices_.key(key::mouse0);
    pressed_now_ = down && !was_down_;
    released_now_ = !down && was_down_;
    // Where the press began is kept until the next press, since a click is judged at release by
    // both ends. A new press also lifts an earlier cancel.
    if (pressed_now_) {
        press_pos_ = devices_.mouse_position;
        press_cancelled_ = false;
        press_target_.reset();
    }
    if (released_now_) {
        release_pos_ = devices_.mouse_position;
    }
    was_down_ = down;
}

void UiPainter::render() {
    const auto started = std::chrono::steady_clock::now();
    imgui_.begin_frame();
    update_pointer();
    if (const World* w = services().world) {
        draw_world(*w, true);
    }
    draw_seconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Passing false turns off hover, new press targets, clicks and the focus ring for the world's
// elements, while they are drawn as usual.
void UiPainter::draw_suspended() {
    imgui_.begin_frame();
    update_pointer();
    if (const World* w = services().world) {
        draw_world(*w, false);  // still on screen behind the ad, but out of reach
    }
}

Rect UiPainter::element_rect(const UiElement& e) const {
    return canvas_.to_window(e.rect, resolved_anchor(e));
}

// Each axis is settled by itself: an anchor set for the current layer wins, and an axis left at
// inherit falls back to the edge the rectangle touches.
Rect UiPainter::overlay_rect(const Rect& r) const {
    const UiAnchor edges = edge_anchor(r);
    UiAnchor a = overlay_anchor_;
    a.x = a.x == AnchorSide::inherit ? edges.x : a.x;
    a.y = a.y == AnchorSide::inherit ? edges.y : a.y;
    return canvas_.to_window(r, a);
}

// The last match wins because draw_world paints in this same order, so later elements lie on top.
// The point is in window pixels. Returns null where nothing blocks the pointer.
UiElement* UiPainter::topmost_at(const World& world, glm::vec2 p) const {
    UiElement* top = nullptr;
    for (Behaviour* b : world.behaviours()) {
        if (!b->is_active_and_enabled()) {
            continue;
        }
        auto* e = dynamic_cast<UiElement*>(b);
        if (e && blocks_pointer(e) && element_rect(*e).contains(p.x, p.y)) {
            top = e;
        }
    }
    return top;
}

void UiPainter::draw_world(const World& world, bool interactive) {
    elements_drawn_ = 0;
    hovered_ = interactive && !captured_ ? topmost_at(world, devices_.mouse_position) : nullptr;
    if (interactive && !captured_) {
        navigator_.hover(hovered_, commands_.pointer_used);
    }
    // While the ring shows, the keys are in charge: no hover lights a
    // second control under a pointer that has not moved.
    if (navigator_.focused()) {
        hovered_ = nullptr;
    }
    // The target is looked up at the press, and the release must find the same element. Pressing
    // one button and letting go over another therefore clicks neither.
    if (interactive && pressed_now_ && !captured_) {
        press_target_ = topmost_at(world, press_pos_);
    }
    if (interactive && released_now_ && !captured_ && !press_cancelled_) {
        UiElement* at_release = topmost_at(world, release_pos_);
        if (at_release && at_release == press_target_.get()) {
            // At most one of the casts below succeeds for a plain button or toggle. For an image
            // both give null, so a panel swallows the click.
            pending_button_ = dynamic_cast<Button*>(at_release);
            pending_toggle_ = dynamic_cast<Toggle*>(at_release);
        }
    }
    const bool held = devices_.key(key::mouse0);
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    bool views_drawn = false;
    for (Behaviour* b : world.behaviours()) {
        if (!b->is_active_and_enabled()) {
            continue;
        }
        auto* e = dynamic_cast<UiElement*>(b);
        if (!e) {
            continue;
        }
        // The layers' views are painted just before the first image marked to lie above them, so
        // that image and all after it cover the views. The flag keeps them to one painting per
        // pass.
        if (const auto* shade = dynamic_cast<const Image*>(e);
            shade && shade->above_ad_views && !views_drawn) {
            draw_views();
            views_drawn = true;
        }
        const Rect r = element_rect(*e);
        const ImVec2 a(r.x, r.y);
        const ImVec2 z(r.x + r.width, r.y + r.height);
        ++elements_drawn_;
        if (auto* img = dynamic_cast<Image*>(e)) {
            const ImU32 colour = to_imgui(img->color);
            // Opacity is tested after rounding to 8 bits, so an alpha of 0.999 becomes 255 and
            // takes the clear. The clear wipes whatever was drawn earlier, which is right only for
            // a fully opaque colour.
            if (whole_canvas(e->rect) && (colour & IM_COL32_A_MASK) == IM_COL32_A_MASK) {
                add_backdrop_clear(*dl, colour);
            } else if (whole_canvas(e->rect)) {
                dl->AddRectFilled(ImVec2(0.0f, 0.0f),
                                  ImVec2(static_cast<float>(devices_.window_width),
                                         static_cast<float>(devices_.window_height)),
                                  colour);
            } else {
                dl->AddRectFilled(a, z, to_imgui(img->color));
            }
        } else if (auto* btn = dynamic_cast<Button*>(e)) {
            Color c = btn->color;
            // A disabled button is drawn at half alpha and skips the hover branch, so it does not
            // light up under the pointer.
            if (!btn->interactable) {
                c.a *= 0.5f;
            } else if (hovered_ == btn) {
                // The darker shade needs the press to have begun on this button. Dragging in with
                // the button held shows just the highlight, matching what a release would do.
                const bool pressing = held && press_target_ == btn;
                c = pressing ? scaled(btn->highlight_color, 0.8f) : btn->highlight_color;
            }
            dl->AddRectFilled(a, z, to_imgui(c), 6.0f * canvas_.scale);
        } else if (auto* tg = dynamic_cast<Toggle*>(e)) {
            // The box takes 70% of the shorter side and is centred vertically. In a 200 by 40
            // rectangle it is 28 pixels, starting 4 from the left and 6 from the top.
            const float box = std::min(r.height, r.width) * 0.7f;
            const ImVec2 ba(r.x + 4.0f, r.y + (r.height - box) * 0.5f);
            const ImVec2 bz(ba.x + box, ba.y + box);
            const bool hot = hovered_ == tg && tg->interactable;
            dl->AddRectFilled(
                ba, bz,
                to_imgui(hot ? Color(0.35f, 0.45f, 0.55f, 1.0f) : Color(0.2f, 0.22f, 0.25f, 1.0f)),
                3.0f);
            dl->AddRect(ba, bz, to_imgui(Color(0.85f, 0.85f, 0.85f, 1.0f)), 3.0f, 0,
                        std::max(1.0f, 2.0f * canvas_.scale));
            if (tg->is_on()) {
                const float inset = box * 0.22f;
                dl->AddRectFilled(ImVec2(ba.x + inset, ba.y + inset),
                                  ImVec2(bz.x - inset, bz.y - inset),
                                  to_imgui(Color(0.3f, 0.85f, 0.4f, 1.0f)), 2.0f);
            }
            // The label gets what is left after a gap of 0.3 boxes. With the 28 pixel box in a 200
            // wide rectangle it starts at 40.4 and is 159.6 wide.
            const Rect label{bz.x + box * 0.3f, r.y, z.x - bz.x - box * 0.3f, r.height};
            draw_text(label, tg->label, 32.0f, colors::white, TextAlign::left);
        } else if (auto* txt = dynamic_cast<Text*>(e)) {
            draw_text(r, txt->text, txt->font_size, txt->color, txt->align);
        }
    }
    // No image asked to lie above the views, so they go on top of all the elements.
    if (!views_drawn) {
        draw_views();
    }
    // The ring is drawn on the top layer only: a dialog or an ad drawn above
    // the retained UI owns the keys, and a ring behind it would show through.
    const bool covered_by_overlay =
        overlay_focus_.has_buttons() || (gui_focus_ && gui_focus_->has_buttons());
    // Nor through a panel of the retained UI drawn over the control (the
    // loading panel over the menu's PLAY): the ring shows only where a
    // pointer could press the control, at its centre.
    ring_drawn_on_.reset();
    if (interactive && !covered_by_overlay) {
        if (UiElement* f = navigator_.focused(); f && f->is_active_and_enabled()) {
            const Rect r = element_rect(*f);
            if (topmost_at(world, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}) == f) {
                draw_ring(r);
                ring_drawn_on_ = f;
            }
        }
    }
}

// The rectangle is in window pixels but the font size is in canvas units and is scaled here. Text
// that does not fit is clipped to the rectangle.
void UiPainter::draw_text(const Rect& r, std::string_view s, float canvas_size, const Color& c,
                          TextAlign align) {
    if (s.empty() || c.a <= 0.0f) {
        return;
    }
    ImFont* font = imgui_.canvas_font();
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    const float size = std::max(1.0f, canvas_size * canvas_.scale);
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    const ImVec2 whole = font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
    const ImVec4 clip(r.x, r.y, r.x + r.width, r.y + r.height);
    // The half pixel of slack keeps a rounding difference from wrapping text that fits.
    if (whole.x > r.width + 0.5f) {
        // Too wide for one line: wrapped, from the left.
        const ImVec2 wrapped = font->CalcTextSizeA(size, FLT_MAX, r.width, begin, end);
        // Text taller than the box starts at its top instead of above it, so the first line stays
        // visible and the end is clipped.
        const float y = r.y + std::max(0.0f, (r.height - wrapped.y) * 0.5f);
        dl->AddText(font, size, ImVec2(r.x, y), to_imgui(c), begin, end, r.width, &clip);
        return;
    }
    // The measured height includes all lines, so the block is centred as a whole. Each line is
    // then measured again below, which lets centred and right-aligned lines of different lengths
    // line up properly.
    float y = r.y + (r.height - whole.y) * 0.5f;
    const char* line = begin;
    while (line <= end) {
        const char* nl = std::find(line, end, '\n');
        const ImVec2 ls = font->CalcTextSizeA(size, FLT_MAX, 0.0f, line, nl);
        float x = r.x;
        if (align == TextAlign::center) {
            x = r.x + (r.width - ls.x) * 0.5f;
        } else if (align == TextAlign::right) {
            x = r.x + r.width - ls.x;
        }
        dl->AddText(font, size, ImVec2(x, y), to_imgui(c), line, nl, 0.0f, &clip);
        y += size;
        if (nl == end) {
            // This is the way out of the loop. After a final newline, line equals end, so one
            // empty line is handled before stopping.
            break;
        }
        line = nl + 1;
    }
}

void UiPainter::draw_views() {
    // While this is set, fill and text draw into the background list, which keeps the views in
    // order with the world's elements.
    drawing_views_ = true;
    for (OverlayLayer* layer : overlay_layers()) {
        layer->draw_views(*this);
        // Cleared after each layer, so an anchor one layer sets does not move the next layer's
        // rectangles.
        overlay_anchor_ = UiAnchor{};
    }
    drawing_views_ = false;
}

void UiPainter::draw_overlays() {
    imgui_.begin_frame();
    update_pointer();
    overlay_focus_.begin(commands_);
    // Between begin and end, fills and buttons also report to overlay_focus_. Outside that span,
    // as when views are drawn, they answer to the pointer alone.
    overlays_begun_ = true;
    for (OverlayLayer* layer : overlay_layers()) {
        layer->draw_overlay(*this);
        overlay_anchor_ = UiAnchor{};
    }
    overlay_focus_.end();
    overlays_begun_ = false;
}

void UiPainter::cancel_presses() {
    // If the button is down now, its coming release must not click. If it is up there is nothing
    // to cancel, and the next press starts afresh.
    press_cancelled_ = was_down_ || pressed_now_;
    press_target_.reset();
    pending_button_.reset();
    pending_toggle_.reset();
}

void UiPainter::apply_clicks() {
    // A click for the world's elements is dropped when an overlay button took it or an overlay
    // covered the release point.
    if (!click_taken_ && !click_blocked_) {
        if (Button* b = pending_button_.get()) {
            b->click();
        } else if (Toggle* t = pending_toggle_.get()) {
            t->press();
        }
    }
    // Cleared even when the click was blocked, or it would fire in a later frame once the overlay
    // had gone.
    pending_button_.reset();
    pending_toggle_.reset();
    // Keys go to a dialog's buttons first; the game's own panels get them
    // when no dialog is up and no player is driving.
    World* w = services().world;
    // Read after the click has run, so a click that stops or restarts time already decides who
    // gets this frame's keys.
    const bool driving = player_driving();
    if (driving && w && commands_.pause && !overlay_focus_.has_buttons()) {
        UiNavigator::press_role(*w, ButtonRole::pause);
    }
    if (driving) {
        navigator_.clear();
    } else if (overlay_focus_.has_buttons() || (gui_focus_ && gui_focus_->has_buttons())) {
        // A dialog above has the keys; the focus under it waits, and is
        // where it was when the dialog closes.
        if (commands_.any_key() && !commands_.pointer_used) {
            navigator_.keys_used_above();
        }
    } else if (w) {
        navigator_.apply(*w, commands_);
    }
    // Commands and click flags last one frame. Clearing pointer_updated_ last lets the next
    // drawing pass read the pointer anew.
    commands_ = NavCommands{};
    click_taken_ = false;
    click_blocked_ = false;
    pointer_updated_ = false;
}

void UiPainter::fill(const Rect& r, const Color& c) {
    // A fill of the whole canvas is stretched to the window; other rectangles follow the layer's
    // anchor.
    const Rect w = whole_canvas(r) ? Rect{0.0f, 0.0f, static_cast<float>(devices_.window_width),
                                          static_cast<float>(devices_.window_height)}
                                   : overlay_rect(r);
    ImDrawList* dl =
        drawing_views_ ? ImGui::GetBackgroundDrawList() : ImGui::GetForegroundDrawList();
    dl->AddRectFilled(ImVec2(w.x, w.y), ImVec2(w.x + w.width, w.y + w.height), to_imgui(c));
    // Fills at 5% alpha or less are treated as not there: they neither cover buttons for the key
    // focus nor stop clicks.
    if (overlays_begun_ && c.a > 0.05f) {
        overlay_focus_.cover(r);
    }
    // This stops the pending click on the world's elements but not an overlay's own button, which
    // checks click_taken_ instead.
    if (released_now_ && c.a > 0.05f && w.contains(release_pos_.x, release_pos_.y)) {
        click_blocked_ = true;
    }
}

void UiPainter::text(const Rect& r, std::string_view s, float size, const Color& c,
                     TextAlign align) {
    const Rect w = overlay_rect(r);
    ImFont* font = imgui_.canvas_font();
    float px = std::max(1.0f, size * canvas_.scale);
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    ImDrawList* dl =
        drawing_views_ ? ImGui::GetBackgroundDrawList() : ImGui::GetForegroundDrawList();
    const ImVec4 clip(w.x, w.y, w.x + w.width, w.y + w.height);
    const ImVec2 one = font->CalcTextSizeA(px, FLT_MAX, 0.0f, begin, end);
    if (one.x > w.width + 0.5f) {
        ImVec2 wrapped = font->CalcTextSizeA(px, FLT_MAX, w.width, begin, end);
        // Wrapped lines that would run out of the box (a long link in a
        // toast) take a smaller size until they fit in it.
        const auto overflows = [&] {
            return wrapped.y > w.height + 0.5f || wrapped.x > w.width + 0.5f;
        };
        for (int i = 0; i < 8 && overflows() && px > 6.0f; ++i) {
            // Smaller text has shorter lines and also fits more on each, so its height falls
            // roughly with the square of the size, hence the root. Twice too tall gives 0.707
            // times 0.97, about 0.69, taking 32 pixels to about 22. The clamp makes each pass
            // shrink by 3% to 50%; after eight passes or at 6 pixels it stops, and the clip cuts
            // the rest.
            const float k = std::min(std::sqrt(w.height / wrapped.y), w.width / wrapped.x);
            px = std::max(6.0f, px * std::clamp(k * 0.97f, 0.5f, 0.97f));
            wrapped = font->CalcTextSizeA(px, FLT_MAX, w.width, begin, end);
        }
        dl->AddText(font, px, ImVec2(w.x, w.y + std::max(0.0f, (w.height - wrapped.y) * 0.5f)),
                    to_imgui(c), begin, end, w.width, &clip);
        return;
    }
    // Unlike draw_text, the text goes out in one call, so several lines are placed as one block by
    // the widest of them.
    float x = w.x;
    if (align == TextAlign::center) {
        x = w.x + (w.width - one.x) * 0.5f;
    } else if (align == TextAlign::right) {
        x = w.x + w.width - one.x;
    }
    dl->AddText(font, px, ImVec2(x, w.y + (w.height - one.y) * 0.5f), to_imgui(c), begin, end, 0.0f,
                &clip);
}

// Draws the button and returns true in the frame it is clicked. Since click_taken_ is shared, at
// most one overlay button a frame reports a click; where two overlap, the one called first gets
// it.
bool UiPainter::button(const Rect& r, std::string_view label, ButtonRole role) {
    const Rect w = overlay_rect(r);
    const glm::vec2 m = devices_.mouse_position;
    const bool hot = w.contains(m.x, m.y);
    const bool held =
        devices_.key(key::mouse0) && !press_cancelled_ && w.contains(press_pos_.x, press_pos_.y);
    const Color base(0.22f, 0.40f, 0.70f, 1.0f);
    const Color c = held && hot ? scaled(base, 0.8f) : hot ? scaled(base, 1.25f) : base;
    ImGui::GetForegroundDrawList()->AddRectFilled(
        ImVec2(w.x, w.y), ImVec2(w.x + w.width, w.y + w.height), to_imgui(c), 6.0f * canvas_.scale);
    // The label takes 45% of the height up to 40 canvas units: a height of 60 gives 27, and a
    // height of 100 would give 45 and is held to 40.
    text(r, label, std::min(40.0f, r.height * 0.45f), colors::white, TextAlign::center);
    if (overlays_begun_) {
        if (overlay_focus_.focused(overlay_focus_.next_ordinal())) {
            draw_ring(w);
        }
        // A true result here counts as a click with no pointer release needed, and it goes through
        // the same claim as a pointer click.
        if (overlay_focus_.button(r, role, hot) && !click_taken_) {
            click_taken_ = true;
            return true;
        }
    }
    if (!released_now_) {
        return false;
    }
    const bool inside_release = w.contains(release_pos_.x, release_pos_.y);
    // A release over the button is kept from the world's elements even when the press began
    // elsewhere and so does not click this button.
    if (inside_release) {
        click_blocked_ = true;
    }
    if (inside_release && !press_cancelled_ && w.contains(press_pos_.x, press_pos_.y) &&
        !click_taken_) {
        click_taken_ = true;
        return true;
    }
    return false;
}

}  // namespace engine
