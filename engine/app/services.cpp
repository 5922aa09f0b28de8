#include "engine/app/services.h"

#include <cassert>

namespace engine {

Services& services() {
    static Services s;
    return s;
}

namespace {
template <class T>
T& must(T* p, const char* what) {
    assert(p && what);
    (void)what;
    return *p;
}
}  // namespace

World& world() { return must(services().world, "no engine is running (world)"); }
Time& time() { return must(services().time, "no engine is running (time)"); }
Input& input() { return must(services().input, "no engine is running (input)"); }
ProgressStore& store() { return must(services().store, "no store is attached"); }
SceneManager& scenes() { return must(services().scenes, "no engine is running (scenes)"); }
Application& app() { return must(services().app, "no engine is running (app)"); }
Resources& resources() { return must(services().resources, "no engine is running (resources)"); }

}  // namespace engine
