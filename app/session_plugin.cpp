#include "app/session_plugin.h"

namespace app {

namespace {
std::vector<SessionPluginEntry>& entries() {
    static std::vector<SessionPluginEntry> e;
    return e;
}
}  // namespace

bool register_session_plugin(const char* name, SessionPluginFactory factory) {
    entries().push_back(SessionPluginEntry{name, factory});
    return true;
}

const std::vector<SessionPluginEntry>& session_plugins() {
    return entries();
}

}  // namespace app
