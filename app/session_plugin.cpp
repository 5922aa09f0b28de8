#include "app/session_plugin.h"

#include <algorithm>
#include <cstring>

namespace app {

namespace {
std::vector<SessionPluginEntry>& entries() {
    static std::vector<SessionPluginEntry> e;
    return e;
}
}  // namespace

bool register_session_plugin(const char* name, SessionPluginFactory factory) {
    // The plug-in archive links whole into a library it depends on, so the
    // linker may bring a plug-in file in twice; one session gets one of each.
    auto& e = entries();
    const bool known = std::any_of(e.begin(), e.end(), [name](const SessionPluginEntry& p) {
        return std::strcmp(p.name, name) == 0;
    });
    if (!known) {
        e.push_back(SessionPluginEntry{name, factory});
    }
    return true;
}

const std::vector<SessionPluginEntry>& session_plugins() {
    return entries();
}

}  // namespace app
