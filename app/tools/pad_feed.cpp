/*
 * Turns typed commands into timed changes on a virtual controller. add_line parses one line into a
 * step and queues it without touching the pad; advance, called again and again with a clock that
 * does not run backwards, carries the steps out in order. A step that takes time moves wait_until_
 * forward, which holds back everything queued behind it. A timed press also leaves an entry in
 * releases_, which advance looks at before the queue.
 */
#include "app/tools/pad_feed.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/platform/virtual_pad.h"

namespace app {

namespace {

namespace key = engine::key;

constexpr float k_default_press = 0.15f;   // seconds: a deliberate tap, over several frames
constexpr double k_gap_after_press = 0.1;  // seconds between a press's release and what follows

// The triggers are listed here as buttons and again among the axes in add_line: "hold lt" sets a
// button, "axis lt 1" moves axis 4.
const std::vector<std::pair<std::string, int>>& buttons() {
    static const std::vector<std::pair<std::string, int>> names = {
        {"a", key::pad_south},          {"b", key::pad_east},
        {"x", key::pad_west},           {"y", key::pad_north},
        {"back", key::pad_back},        {"start", key::pad_start},
        {"lb", key::pad_left_shoulder}, {"rb", key::pad_right_shoulder},
        {"ls", key::pad_left_stick},    {"rs", key::pad_right_stick},
        {"up", key::pad_dpad_up},       {"down", key::pad_dpad_down},
        {"left", key::pad_dpad_left},   {"right", key::pad_dpad_right},
        {"lt", key::pad_left_trigger},  {"rt", key::pad_right_trigger},
    };
    return names;
}

// The whole word must be the number, so "0.5s" is refused because parsing stops at the s.
// from_chars also reads "inf" and "nan", which the finite test turns away. `out` may have been
// written even when this returns false.
bool number(const std::string& word, float& out) {
    const char* end = word.data() + word.size();
    const auto [stop, ec] = std::from_chars(word.data(), end, out);
    return !word.empty() && ec == std::errc{} && stop == end && std::isfinite(out);
}

bool button(const std::string& word, int& code, std::string& error) {
    for (const auto& [name, c] : buttons()) {
        if (name == word) {
            code = c;
            return true;
        }
    }
    error = "no button \"" + word + "\" (a b x y back start lb rb ls rs up down left right lt rt)";
    return false;
}

}  // namespace

bool PadFeed::add_line(const std::string& line, std::string& error) {
    // Without a '#', find gives npos and substr keeps the whole line.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> w;
    for (std::string word; in >> word;) {
        w.push_back(word);
    }
    if (w.empty()) {
        return true;
    }
    const std::string& verb = w[0];
    Step step{Step::Kind::rest};
    // The word count is part of each match, so a bare "press" falls through to the last branch and
    // is refused there.
    if ((verb == "press" && (w.size() == 2 || w.size() == 3)) ||
        ((verb == "hold" || verb == "release") && w.size() == 2)) {
        if (!button(w[1], step.code, error)) {
            return false;
        }
        // A press is queued as a hold whose value is above 0; a plain hold keeps the value 0, and
        // advance tells the two apart by that.
        step.kind = verb == "release" ? Step::Kind::release : Step::Kind::hold;
        if (verb == "press") {
            step.value = k_default_press;
            if (w.size() == 3 && (!number(w[2], step.value) || step.value <= 0.0f)) {
                error = "a press lasts a number of seconds above 0, not \"" + w[2] + "\"";
                return false;
            }
        }
    } else if (verb == "axis" && w.size() == 3) {
        static const char* const k_axes[] = {"lx", "ly", "rx", "ry", "lt", "rt"};
        // The index found here is cast to VirtualPad::Axis in advance, so the order of the names
        // has to follow that enum; -1 means no name matched.
        step.code = -1;
        for (int i = 0; i < 6; ++i) {
            if (w[1] == k_axes[i]) {
                step.code = i;
            }
        }
        if (step.code < 0 || !number(w[2], step.value)) {
            error = "axis takes lx ly rx ry lt or rt and a number";
            return false;
        }
        step.kind = Step::Kind::axis;
    } else if (verb == "wait" && w.size() == 2) {
        if (!number(w[1], step.value) || step.value < 0.0f) {
            error = "wait takes seconds, 0 or more";
            return false;
        }
        step.kind = Step::Kind::wait;
    } else if (verb == "rest" && w.size() == 1) {
        step.kind = Step::Kind::rest;
    } else if (verb == "quit" && w.size() == 1) {
        step.kind = Step::Kind::quit;
    } else {
        error = "cannot read \"" + line + "\": press hold release axis wait rest quit";
        return false;
    }
    // Every refusal has returned by now, so a bad line leaves the queue as it was.
    queue_.push_back(step);
    return true;
}

void PadFeed::advance(double now, engine::VirtualPad& pad) {
    // Releases go first, so a button whose time is up is let go before a queued step can press it
    // again in the same call.
    for (auto it = releases_.begin(); it != releases_.end();) {
        if (it->at <= now) {
            pad.set_button(it->code, false);
            it = releases_.erase(it);
        } else {
            ++it;
        }
    }
    // Steps that take no time run together in one call: "hold a", "axis lx 1", "wait 2" sets both
    // inputs at once, then the loop stops until two seconds have passed.
    while (!queue_.empty() && now >= wait_until_) {
        const Step s = queue_.front();
        queue_.pop_front();
        switch (s.kind) {
            case Step::Kind::hold:
                pad.set_button(s.code, true);
                if (s.value > 0.0f) {
                    // A press lets go by itself, and what follows waits for
                    // that and a breath more: two presses in a row are two.
                    releases_.push_back({now + s.value, s.code});
                    // With now = 10, a default press is let go by the first call at or after
                    // 10.15, and the next step runs at or after 10.25.
                    wait_until_ = now + s.value + k_gap_after_press;
                }
                break;
            case Step::Kind::release:
                pad.set_button(s.code, false);
                break;
            case Step::Kind::axis:
                pad.set_axis(static_cast<engine::VirtualPad::Axis>(s.code), s.value);
                break;
            case Step::Kind::wait:
                wait_until_ = now + s.value;
                break;
            case Step::Kind::rest:
                pad.release_all();
                break;
            // Quitting takes its turn in the queue, so "wait 2" before it delays it; the caller
            // learns of it from quit_requested().
            case Step::Kind::quit:
                quit_ = true;
                break;
        }
    }
}

}  // namespace app
