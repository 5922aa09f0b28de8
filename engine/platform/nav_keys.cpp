/*
 * Turns held keys and pad controls into one pump's commands by comparing them with the state kept
 * from the previous call. Pointer use is worked out first, so it is reported even while a text
 * field has the keyboard. Because edges and the repeat timer live between calls, read() belongs
 * once in each pump, with the time since the last.
 */
#include "engine/platform/nav_keys.h"

namespace engine {

NavCommands NavKeys::read(const DeviceState& d, float dt) {
    NavCommands c;
    const bool mouse_down = d.key(key::mouse0);
    // last_mouse_ starts negative, so the first position seen is not taken for movement. A held
    // button counts once, a resting finger on every call.
    c.pointer_used = (last_mouse_.x >= 0.0f && d.mouse_position != last_mouse_) ||
                     (mouse_down && !last_mouse_down_) || d.touch_count > 0;
    last_mouse_ = d.mouse_position;
    last_mouse_down_ = mouse_down;
    if (d.keyboard_captured) {
        // Forgets what was held, pad included, so a key still down when the capture ends counts as
        // a new press.
        last_ = Held{};
        held_move_ = NavMove::none;
        return c;
    }
    const GamepadState& p = d.pad;
    const bool pad = p.connected;
    const bool shift = d.key(key::left_shift) || d.key(key::right_shift);
    Held now;
    // The stick must pass the threshold: 0.7 is up, exactly 0.6 is not.
    now.up = d.key(key::up_arrow) || (pad && (p.dpad_up || p.left_y > k_stick_threshold));
    now.down = d.key(key::down_arrow) || (pad && (p.dpad_down || p.left_y < -k_stick_threshold));
    now.left = d.key(key::left_arrow) || (pad && (p.dpad_left || p.left_x < -k_stick_threshold));
    now.right = d.key(key::right_arrow) || (pad && (p.dpad_right || p.left_x > k_stick_threshold));
    now.next = d.key(key::tab) && !shift;
    now.previous = d.key(key::tab) && shift;
    now.press = d.key(key::return_key) || (pad && p.south);
    now.back = d.key(key::escape) || (pad && p.east);
    now.start = pad && p.start;
    // Kept apart from back, since Escape both goes back and pauses while the pad's east button
    // only goes back.
    now.escape = d.key(key::escape);

    const auto edge = [](bool is, bool was) { return is && !was; };
    NavMove move = NavMove::none;
    // One move per call, the earlier test winning: up and left pressed together give up, and the
    // left edge is dropped.
    if (edge(now.up, last_.up)) {
        move = NavMove::up;
    } else if (edge(now.down, last_.down)) {
        move = NavMove::down;
    } else if (edge(now.left, last_.left)) {
        move = NavMove::left;
    } else if (edge(now.right, last_.right)) {
        move = NavMove::right;
    } else if (edge(now.next, last_.next)) {
        move = NavMove::next;
    } else if (edge(now.previous, last_.previous)) {
        move = NavMove::previous;
    }
    if (move != NavMove::none) {
        held_move_ = move;
        held_for_ = 0.0f;
    } else {
        // Tab is absent here, so next and previous do not repeat.
        const bool still = (held_move_ == NavMove::up && now.up) ||
                           (held_move_ == NavMove::down && now.down) ||
                           (held_move_ == NavMove::left && now.left) ||
                           (held_move_ == NavMove::right && now.right);
        if (!still) {
            held_move_ = NavMove::none;
        } else {
            const float before = held_for_;
            held_for_ += dt;
            // One repeat each time the held time passes another period mark.
            const auto marks = [](float t) {
                return t < k_repeat_delay
                           ? -1
                           : static_cast<int>((t - k_repeat_delay) / k_repeat_period);
            };
            // Holding from 0.4 to 0.5 seconds goes from mark -1 to 0 and repeats once; a long step
            // over several marks still gives one repeat.
            if (marks(held_for_) > marks(before)) {
                move = held_move_;
            }
        }
    }
    c.move = move;
    c.press = edge(now.press, last_.press);
    c.back = edge(now.back, last_.back);
    c.pause = edge(now.escape, last_.escape) || edge(now.start, last_.start);
    last_ = now;
    return c;
}

}  // namespace engine
