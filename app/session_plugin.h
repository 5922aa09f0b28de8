#pragma once

#include <memory>
#include <string>
#include <vector>

namespace app {

class Session;

// A stand-in for something outside the engine (the ads SDK, the consent
// package, the Android side, touch controls) attached to every session.
// Each plug-in lives in its own file under app/plugins/ and registers a
// factory with GM_REGISTER_SESSION_PLUGIN; Session makes one of each, in
// registration order, when it starts and destroys them after the engine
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
bool register_session_plugin(const char* name, SessionPluginFactory factory);
struct SessionPluginEntry {
    const char* name;
    SessionPluginFactory factory;
};
const std::vector<SessionPluginEntry>& session_plugins();

}  // namespace app

#define GM_REGISTER_SESSION_PLUGIN(Type)                                                      \
    [[maybe_unused]] static const bool gm_plugin_registered_##Type =                          \
        ::app::register_session_plugin(#Type, []() -> std::unique_ptr<::app::SessionPlugin> { \
            return std::make_unique<Type>();                                                  \
        })
