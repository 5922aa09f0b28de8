#pragma once

#include <memory>
#include <string>
#include <vector>

namespace app {

class Session;

// A stand-in for something outside the engine (the ads SDK, the consent
// package, the Android side, touch controls) attached to every session.
// Each plug-in lives in its own file under app/plugins/ with a factory that
// the app's inventory (app/register_app.cpp) lists; Session makes one of
// each, in that order, when it starts and destroys them after the engine
// has unloaded every object. The scenario commands a plug-in owns are rows
// of the command table (app/scenario/command_row.h) added in its file; their
// handlers reach the plug-in with Session::plugin<T>().
class SessionPlugin {
  public:
    virtual ~SessionPlugin() = default;
    // Called once the engine exists: add systems, input sources, services.
    virtual void attach(Session& session) = 0;
    // Called before the engine goes away.
    virtual void detach(Session& /*session*/) {}
};

using SessionPluginFactory = std::unique_ptr<SessionPlugin> (*)();
struct SessionPluginEntry {
    const char* name;
    SessionPluginFactory factory;
};

}  // namespace app
