#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/frame/engine_system.h"
#include "engine/platform/canvas_transform.h"
#include "engine/platform/device_state.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/nav_commands.h"
#include "engine/ui/overlay.h"
#include "engine/ui/overlay_focus.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_navigator.h"

namespace engine {

class ImGuiLayer;
class World;
class UiElement;

// Draws the retained UI (Image, Text, Button, Toggle) from its objects, in
// creation order, on the canvas scaled to the window; then, when the window
// asks, the services' overlay layers above it. It also turns the pointer
// into presses: a press belongs to the topmost element it started on and
// clicks it only if it ends on that same element, in the same scene. A
// scene change cancels every press in flight, as pointer capture does in
// any toolkit: a finger held on a pedal through the finish line must not
// press whatever the next screen puts under it. Clicks act between frames
// (apply_clicks), as a scripted click does, never inside the frame's render
// phase.
//
// The keyboard and the game controller reach the same controls through the
// navigation commands the window hands over each frame: a dialog's buttons
// drawn above the game take them first, then the retained UI's frontmost
// panel. While a player drives (an object carrying a PlayerAvatar is active
// and time runs) the arrows and A belong to the vehicle, and only dialogs
// take keys.
class UiPainter final : public EngineSystem, public OverlayPainter, public SceneListener {
  public:
    UiPainter(ImGuiLayer& imgui, const DeviceState& devices);

    // Phase 10, after the scene is drawn.
    void render() override;
    void draw_suspended() override;
    // Draws every registered overlay layer; the window calls it after the
    // frame, also while the game is suspended.
    void draw_overlays();
    // Runs the click the pointer finished this frame, if nothing above the
    // game took it. Call between frames.
    void apply_clicks();
    // Drops the press in flight: its release clicks nothing, retained or
    // overlay. The window calls it at every scene change.
    void cancel_presses();
    void on_scene_unloading() override {
        cancel_presses();
        ++scene_changes_;
    }
    // Scene changes seen so far, for the window to notice a new screen.
    int scene_changes() const { return scene_changes_; }
    // While set (the inspector is under the pointer) the game gets no clicks.
    void set_pointer_captured(bool captured) { captured_ = captured; }
    // This frame's keyboard and controller commands.
    void set_nav_commands(const NavCommands& commands) { commands_ = commands; }
    // The retained control holding the focus ring, if any.
    UiElement* focused() const { return navigator_.focused(); }
    const OverlayFocus& overlay_focus() const { return overlay_focus_; }
    // The immediate-mode GUI's focus: while its buttons are up they take the
    // keys before the retained UI under them.
    void set_gui_focus(const OverlayFocus* focus) { gui_focus_ = focus; }
    // True while a driving player owns the arrows and the A button.
    static bool player_driving();

    // OverlayPainter, in canvas coordinates.
    void fill(const Rect& r, const Color& c) override;
    void text(const Rect& r, std::string_view s, float size, const Color& c,
              TextAlign align = TextAlign::center) override;
    bool button(const Rect& r, std::string_view label, ButtonRole role) override;
    void set_anchor(UiAnchor anchor) override { overlay_anchor_ = anchor; }

    int elements_drawn() const { return elements_drawn_; }
    // The control the ring was drawn on in the last frame, if any.
    const UiElement* ring_drawn_on() const { return ring_drawn_on_.get(); }
    // CPU time of the last retained-UI draw.
    double draw_seconds() const { return draw_seconds_; }

  private:
    void update_pointer();
    void draw_world(const World& world, bool interactive);
    // Where an element sits in the window, held on by its anchor.
    Rect element_rect(const UiElement& e) const;
    // Where an overlay's canvas rectangle sits in the window.
    Rect overlay_rect(const Rect& r) const;
    // The topmost element under a window point that stops the pointer.
    UiElement* topmost_at(const World& world, glm::vec2 p) const;
    void draw_text(const Rect& window_rect, std::string_view s, float canvas_size, const Color& c,
                   TextAlign align);

    void draw_ring(const Rect& window_rect);
    // The overlay layers' views, into the retained UI's draw list.
    void draw_views();

    ImGuiLayer& imgui_;
    const DeviceState& devices_;
    NavCommands commands_;
    UiNavigator navigator_;
    OverlayFocus overlay_focus_{true};  // dialogs and ads
    const OverlayFocus* gui_focus_ = nullptr;
    bool overlays_begun_ = false;
    UiAnchor overlay_anchor_;     // the drawing layer's, or inherit
    bool drawing_views_ = false;  // fill and text go under the overlays
    CanvasTransform canvas_;
    bool was_down_ = false;
    bool pressed_now_ = false;
    bool released_now_ = false;
    glm::vec2 press_pos_{0.0f};
    glm::vec2 release_pos_{0.0f};
    Ref<UiElement> press_target_;   // the retained element the press started on
    bool press_cancelled_ = false;  // the press in flight outlived its scene
    bool click_taken_ = false;      // an overlay button took this frame's release
    bool click_blocked_ = false;    // an overlay covers the release point
    bool captured_ = false;
    bool pointer_updated_ = false;
    Ref<Button> pending_button_;
    Ref<Toggle> pending_toggle_;
    UiElement* hovered_ = nullptr;
    int elements_drawn_ = 0;
    Ref<UiElement> ring_drawn_on_;
    int scene_changes_ = 0;
    double draw_seconds_ = 0.0;
};

}  // namespace engine
