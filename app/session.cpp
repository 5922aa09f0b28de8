#include "app/session.h"

#include "app/register_app.h"
#include "content/register_content.h"
#include "engine/store/memory_store.h"

namespace app {

Session::Session(Config config) : store_(std::move(config.store)), headless_(config.headless) {
    // The game is put together here, after whoever made the session opened
    // the log, so a fault in a data file reaches gravelmoor.log.
    assemble_game(parts_);
    content::install_config();
    if (!store_) {
        store_ = std::make_unique<engine::MemoryStore>();
    }
    engine::Engine::Config ec;
    ec.store = store_.get();
    ec.gui = config.gui ? config.gui : &recording_gui_;
    ec.audio = config.audio;
    ec.classes = &parts_.classes;
    ec.scenes = &parts_.scenes;
    ec.resources = &parts_.templates;
    engine_ = std::make_unique<engine::Engine>(ec);
    // Headless, nothing draws: what only a picture shows may wait until
    // something looks.
    engine_->world().set_drawn(!headless_);
    set_platform(config.platform);
    for (const auto& entry : register_plugins()) {
        plugins_.push_back(entry.factory());
    }
    for (auto& p : plugins_) {
        p->attach(*this);
    }
}

Session::~Session() {
    // Objects unload first, so their on_destroy() still finds the services.
    engine_->world().destroy_all();
    for (auto it = plugins_.rbegin(); it != plugins_.rend(); ++it) {
        (*it)->detach(*this);
    }
    engine_.reset();
    plugins_.clear();
}

void Session::set_platform(engine::Platform p) {
    engine_->app().platform = p;
}

}  // namespace app
