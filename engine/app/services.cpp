/*
 * Keeps one Services record and one list of overlay layers for the whole program, both built on
 * first use. The short accessors such as world() read the record anew at each call, so they follow
 * whatever pointers it holds at that moment. Facilities without an accessor, such as audio, are
 * read from services() directly and may be null.
 */
#include "engine/app/services.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/store/file_shelf.h"
#include "engine/ui/overlay.h"

namespace engine {

Services& services() {
    static Services s;
    return s;
}

namespace {
std::vector<OverlayLayer*>& layers() {
    static std::vector<OverlayLayer*> l;
    return l;
}

// Does nothing when the layer is no longer listed.
void remove_overlay_layer(OverlayLayer* layer) {
    std::erase(layers(), layer);
}
}  // namespace

Attachment add_overlay_layer(OverlayLayer* layer) {
    auto& l = layers();
    GM_CHECK(layer, "add_overlay_layer needs a layer");
    GM_CHECK(std::find(l.begin(), l.end(), layer) == l.end(),
             "this overlay layer is already attached");
    l.push_back(layer);
    // Stable, so layers of equal order keep the order they were attached in: orders 0 and 10, then
    // another 0, give 0, 0, 10 with the newcomer second.
    std::stable_sort(l.begin(), l.end(), [](const OverlayLayer* a, const OverlayLayer* b) {
        return a->overlay_order() < b->overlay_order();
    });
    return Attachment(
        [](void*, void* item) { remove_overlay_layer(static_cast<OverlayLayer*>(item)); }, nullptr,
        layer);
}

// This is the live list, so adding or removing a layer while looping over it invalidates the
// iterators.
const std::vector<OverlayLayer*>& overlay_layers() {
    return layers();
}

namespace {
template <class T>
T& must(T* p, const char* what) {
    GM_CHECK(p, what);
    return *p;
}
}  // namespace

World& world() {
    return must(services().world, "no engine is running (world)");
}
Time& time() {
    return must(services().time, "no engine is running (time)");
}
Input& input() {
    return must(services().input, "no engine is running (input)");
}
ProgressStore& store() {
    return must(services().store, "no store is attached");
}
SceneManager& scenes() {
    return must(services().scenes, "no engine is running (scenes)");
}
Application& app() {
    return must(services().app, "no engine is running (app)");
}
Resources& resources() {
    return must(services().resources, "no engine is running (resources)");
}
reflect::Registry& classes() {
    return must(services().classes, "no engine is running (classes)");
}

FileShelf& files() {
    return must(services().files, "no engine is running (files)");
}

}  // namespace engine
