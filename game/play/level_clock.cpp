/*
 * Keeps a level's time and decides when the level ends. update() drives it all: it looks up the
 * controller once, adds the frame's time, hands the total to the controller, refreshes the text
 * and the warning, then tests the time limit before the vehicle's state. Endings go through
 * end_level(), which calls the controller's operation by its registered name. Once `done_` is set,
 * later frames return at once.
 */
#include "game/play/level_clock.h"

#include <cmath>

#include "engine/app/services.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/measure.h"
#include "engine/reflect/registry.h"
#include "engine/time/time.h"
#include "game/play/level_controller.h"
#include "game/play/start_countdown.h"
#include "game/play/vehicle_recovery.h"

namespace game {

namespace {
// A vehicle whose up axis points below the horizon is on its roof or side.
constexpr float k_upside_down_up_y = 0.0f;
}  // namespace

std::string LevelClock::minutes_seconds(float seconds) {
    // Negative and non-finite times show as 0:00. The cap comes before the cast, since a float
    // beyond int's range must not be converted; it shows as 5999:59, as there is no hours part.
    const int whole = std::isfinite(seconds) && seconds > 0.0f
                          ? static_cast<int>(std::fmin(std::floor(seconds), 359999.0f))
                          : 0;
    const int s = whole % 60;
    return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

LevelController* LevelClock::find_controller() {
    if (looked_up_) {
        return controller_.get();
    }
    // Set before the search, so a failed lookup is logged once and not repeated every frame.
    looked_up_ = true;
    const engine::reflect::Registry& registry = engine::classes();
    const engine::reflect::ClassInfo* cls = registry.find(controllerClass);
    if (cls) {
        for (engine::Behaviour* b : registry.instances(engine::world(), *cls)) {
            // The name comes from scene data and may belong to another kind of behaviour; the
            // first instance that is a level controller is taken.
            if (auto* c = dynamic_cast<LevelController*>(b)) {
                controller_ = c;
                break;
            }
        }
    }
    if (!controller_) {
        engine::log_error("LevelClock: there is no level controller \"" + controllerClass +
                          "\" in this scene; the level runs without a clock");
        return nullptr;
    }
    if (const LevelInfo* record = controller_->current_level()) {
        // Read only at this one lookup, so a limit set later by a script stays. A negative or
        // non-finite record becomes 0, no limit.
        timeLimit = std::isfinite(record->levelTime) ? std::fmax(0.0f, record->levelTime) : 0.0f;
    }
    return controller_.get();
}

void LevelClock::end_level(std::string_view op) {
    // Set before the operation is looked up, so a missing one is logged once and the clock still
    // stops.
    done_ = true;
    LevelController* c = controller_.get();
    const engine::reflect::ClassInfo* cls = c ? engine::classes().class_of(*c) : nullptr;
    const engine::reflect::OpInfo* info = cls ? cls->find_op(op) : nullptr;
    if (!info) {
        engine::log_error("LevelClock: " + controllerClass + " has no operation " +
                          std::string(op));
        return;
    }
    std::string error;
    info->call(*c, "", &error);
}

void LevelClock::show_time() {
    engine::Text* text = clockText.get();
    // The text changes once a second; building it only then keeps the
    // frame free of allocations.
    const int whole = std::isfinite(elapsed) ? static_cast<int>(std::fmin(elapsed, 1e9f)) : 0;
    // shown_seconds_ starts at -1, so 0:00 is written in the first frame, even while a countdown
    // holds the time.
    if (!text || whole == shown_seconds_) {
        return;
    }
    shown_seconds_ = whole;
    text->text = timeLimit > 0.0f ? minutes_seconds(elapsed) + " / " + minutes_seconds(timeLimit)
                                  : minutes_seconds(elapsed);
}

void LevelClock::warn() {
    if (!(timeLimit > 0.0f)) {
        return;
    }
    const float left = timeLimit - elapsed;
    const bool warning = left <= warningTime;
    if (engine::Text* text = clockText.get()) {
        // Set both ways every frame, so raising the limit during the warning brings the normal
        // colour back.
        text->color = warning ? warningColor : clockColor;
    }
    if (!warning || left <= 0.0f) {
        return;
    }
    // One tick as each whole second is reached: 10, 9, ... 1 seconds left
    // (the second being counted down is the one the time lies in).
    // (Clamped: a limit set from a script may lie beyond an int's range.)
    const int second = static_cast<int>(std::ceil(std::fmin(left, 1.0e6f)));
    // With 9.3 seconds left the second is 10, at 9.0 it becomes 9 and ticks. A long frame that
    // skips several seconds ticks once.
    if (second == ticked_left_) {
        return;
    }
    ticked_left_ = second;
    if (auto* voice = game_object().get_component<engine::AudioSource>()) {
        voice->play_one_shot(tickClip);
    }
}

void LevelClock::update() {
    if (done_) {
        return;
    }
    LevelController* c = find_controller();
    if (!c) {
        done_ = true;
        return;
    }
    // Tested before the time is added, so `mytime` is no longer written once the outcome stands.
    if (c->settled()) {
        done_ = true;
        return;
    }
    const float dt = engine::time().delta_time();
    StartCountdown* count = countdown.get();
    if (count && !count->started()) {
        // The vehicle is chosen at the controller's start; the hold follows it.
        count->vehicle = c->target;
    }
    if (!count || count->started()) {
        elapsed += dt;
    }
    // Written before the endings below, so the controller already has this frame's time when its
    // operation is called.
    c->mytime = elapsed;
    show_time();
    warn();

    // Comes before the wreck watch: if the time runs out in the frame of a fall, TimeOver is
    // called and LevelFailed is not.
    if (timeLimit > 0.0f && elapsed >= timeLimit) {
        end_level("TimeOver");
        return;
    }
    engine::Transform* vehicle = c->target.get();
    if (!vehicle) {
        return;
    }
    VehicleRecovery* putter = recovery.get();
    if (putter && putter->recovering) {
        // Held where it is until it is put back upright: nothing to watch.
        upsideDownTime = 0.0f;
        return;
    }
    // Counts one unbroken stretch: 2.9 seconds on the roof and a single upright frame start again
    // from 0.
    upsideDownTime = vehicle->up().y < k_upside_down_up_y ? upsideDownTime + dt : 0.0f;
    // A NaN height fails this comparison and is treated as a fall.
    if (vehicle->position().y >= fallHeight && upsideDownTime < upsideDownLimit) {
        return;
    }
    if (putter && putter->watching) {
        // `done_` stays false here, so the clock goes on running after the hand-over.
        putter->Recover();
        upsideDownTime = 0.0f;
        return;
    }
    end_level("LevelFailed");
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<LevelClock>& r) {
    r.field("controllerClass", &LevelClock::controllerClass);
    r.field("clockText", &LevelClock::clockText);
    // Times are seconds of game time; none runs backwards.
    r.field("upsideDownLimit", &LevelClock::upsideDownLimit,
            engine::reflect::Measure{"s", 0.0, 3600.0});
    // The one range here that reaches below zero, as the fall line lies at -20 by default.
    r.field("fallHeight", &LevelClock::fallHeight, engine::reflect::Measure{"m", -1e5, 1e5});
    r.field("countdown", &LevelClock::countdown);
    r.field("recovery", &LevelClock::recovery);
    r.field("warningTime", &LevelClock::warningTime, engine::reflect::Measure{"s", 0.0, 3600.0});
    r.field("elapsed", &LevelClock::elapsed, engine::reflect::Measure{"s", 0.0, 1e7});
    r.field("timeLimit", &LevelClock::timeLimit, engine::reflect::Measure{"s", 0.0, 1e7});
    r.field("upsideDownTime", &LevelClock::upsideDownTime, engine::reflect::Measure{"s", 0.0, 1e7});
}

}  // namespace game
