// Development scenes that exercise the engine through the real executable:
// "EngineTest" (a probe, a lamp it can switch off, a visible and a hidden
// button) and "EngineTest2" (an empty room to load into).
#include "content/content_parts.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/dev/dev_keeper.h"
#include "game/dev/dev_probe.h"

namespace {

// The button and its label share one object and one rectangle, so they coincide, and switching the
// object off covers both.
engine::GameObject& make_button(engine::World& w, engine::GameObject& canvas, const char* name,
                                engine::Rect rect, const char* label) {
    auto& o = w.create(name, &canvas);
    o.add_component<engine::Button>().rect = rect;
    auto& t = o.add_component<engine::Text>();
    t.rect = rect;
    t.text = label;
    return o;
}

void build_engine_test(engine::World& w) {
    auto& keeper = w.create("Keeper");
    keeper.add_component<game::DevKeeper>();

    // Created before the probe is wired, because the probe's target refers to it.
    auto& lamp = w.create("Lamp");
    auto& probe_object = w.create("Probe");
    auto& probe = probe_object.add_component<game::DevProbe>();
    probe_object.add_component<engine::AudioSource>();
    probe.target = lamp;
    probe.delay = 1.0f;
    // The clip is made in code from a single zero sample, so the click path has a clip to work
    // with and no sound file is needed.
    probe.clickSound =
        std::make_shared<engine::AudioClip>(engine::AudioClip{"click", 44100, {0.0f}});

    auto& canvas = w.create("Canvas");
    auto& panel = w.create("Panel", &canvas);
    // Spans x 560 to 1360 and y 240 to 840. The buttons are children of the canvas, not of this
    // panel, so only their coordinates keep them inside it: the lower one ends at y 720.
    panel.add_component<engine::Image>().rect = {560, 240, 800, 600};
    auto& press = make_button(w, canvas, "PressButton", {760, 400, 400, 120}, "Press");
    press.get_component<engine::Button>()->on_click.add_listener(&probe, &game::DevProbe::Press);
    auto& hidden = make_button(w, canvas, "HiddenButton", {760, 600, 400, 120}, "Hidden");
    hidden.get_component<engine::Button>()->on_click.add_listener(&probe, &game::DevProbe::Press);
    // Its listener is attached before it is switched off, and the probe's list still includes it,
    // second after the visible button.
    hidden.set_active(false);
    probe.buttons = {press, hidden};
}

// Creates a Keeper of its own, as the first scene does, so this room can also be entered directly.
void build_engine_test2(engine::World& w) {
    auto& keeper = w.create("Keeper");
    keeper.add_component<game::DevKeeper>();
    w.create("Room");
}
}  // namespace

namespace content {

void add_engine_test_scenes(engine::SceneCatalogue& scenes) {
    scenes.add("EngineTest", build_engine_test);
    scenes.add("EngineTest2", build_engine_test2);
}

}  // namespace content
