#pragma once

#include <vector>

#include "engine/core/attachment.h"

namespace engine {

class World;
struct Time;
class Input;
class ProgressStore;
class AudioBackend;
class SceneManager;
class Application;
class Resources;
class GuiBackend;
class PhysicsWorld;
class OverlayLayer;
namespace reflect {
class Registry;
}
class FileShelf;

// The running engine's facilities, reachable from any behaviour. The Engine
// fills this in when it is made current; everything here lives as long as
// that Engine. Main thread only.
struct Services {
    World* world = nullptr;
    Time* time = nullptr;
    Input* input = nullptr;
    ProgressStore* store = nullptr;
    AudioBackend* audio = nullptr;
    SceneManager* scenes = nullptr;
    Application* app = nullptr;
    Resources* resources = nullptr;
    reflect::Registry* classes = nullptr;  // the classes scripts and the inspector reach by name
    GuiBackend* gui = nullptr;
    PhysicsWorld* physics = nullptr;  // set by the physics system when attached
    FileShelf* files = nullptr;       // small files beside the store (recorded runs)
};

// Overlay layers of the services (see engine/ui/overlay.h), in draw order.
// A layer is drawn until the returned handle goes.
Attachment add_overlay_layer(OverlayLayer* layer);
const std::vector<OverlayLayer*>& overlay_layers();

Services& services();

World& world();
Time& time();
Input& input();
ProgressStore& store();
SceneManager& scenes();
Application& app();
Resources& resources();
reflect::Registry& classes();
FileShelf& files();

}  // namespace engine
