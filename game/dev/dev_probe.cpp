/*
 * Gives scripts a component whose effects they can read back: update() copies input into fields,
 * while Arm(), Press() and Rename() change the label, the counters or the target. Arm() hands the
 * delayed part to a sequence, so `label` goes from "armed" to "fired" once the wait ends.
 */
#include "game/dev/dev_probe.h"

#include "engine/app/services.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/log/log.h"
#include "engine/reflect/registry.h"
#include "game/core/static_instance.h"

namespace game {

DevProbe* DevProbe::instance = nullptr;

void DevProbe::awake() {
    // The probe awoken last takes the slot, unlike DevKeeper, where the first one stays.
    take_instance(instance, *this);
}

void DevProbe::on_destroy() {
    release_instance(instance, *this);
}

void DevProbe::update() {
    ++updates;
    vertical = engine::input().get_axis("Vertical");
    handbrake = engine::input().get_key(engine::key::space);
}

void DevProbe::Arm() {
    label = "armed";
    // Nothing here stops an earlier sequence, so arming again during the wait starts a second one
    // with its own delay.
    start_sequence(switch_after_delay());
}

engine::Sequence DevProbe::switch_after_delay() {
    co_await engine::wait_seconds(delay);
    // Looked up after the wait, so a target that is unset by then is skipped; the label and the
    // log line still report the firing.
    if (engine::GameObject* t = target.get()) {
        t->set_active(false);
    }
    label = "fired";
    engine::log_info("DevProbe switch fired");
}

void DevProbe::Press() {
    ++presses;
    // Without an audio source the press is still counted and logged, only silent.
    if (auto* source = game_object().get_component<engine::AudioSource>()) {
        source->play_one_shot(clickSound);
    }
    engine::log_info("DevProbe pressed " + std::to_string(presses));
}

void DevProbe::Rename(std::string text) {
    label = std::move(text);
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<DevProbe>& r) {
    r.field("target", &DevProbe::target);
    r.field("delay", &DevProbe::delay);
    r.field("buttons", &DevProbe::buttons);
    r.field("updates", &DevProbe::updates);
    r.field("presses", &DevProbe::presses);
    r.field("vertical", &DevProbe::vertical);
    r.field("handbrake", &DevProbe::handbrake);
    r.field("label", &DevProbe::label);
    r.op("Arm", &DevProbe::Arm);
    r.op("Press", &DevProbe::Press);
    r.op("Rename", &DevProbe::Rename);
}

}  // namespace game
