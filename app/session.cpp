#include "app/session.h"

#include "app/register_app.h"
#include "content/register_content.h"
#include "engine/platform/platform_input.h"
#include "engine/store/directory_shelf.h"
#include "engine/store/memory_store.h"
#include "services/touch_controls/touch_controls.h"

namespace app {

struct Session::Keyboard {
    Keyboard(engine::DeviceState& devices, engine::ProgressStore* store)
        : keys(devices), layer(devices, store) {}
    engine::PlatformInput keys;
    touch_controls::TouchControls layer;
    engine::Attachment keys_attached;
    engine::Attachment layer_attached;
};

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
    if (!config.save_dir.empty()) {
        files_ = std::make_unique<engine::DirectoryShelf>(config.save_dir);
        ec.files = files_.get();
    }
    engine_ = std::make_unique<engine::Engine>(ec);
    if (config.devices) {
        devices_ = config.devices;
    } else if (config.keyboard) {
        // Attached before any plug-in or behaviour, as the window attaches
        // its layers first: a pilot or a script axis polled later still
        // has the last word, as it does in the window.
        keyboard_ = std::make_unique<Keyboard>(own_devices_, store_.get());
        keyboard_->keys_attached = engine_->input().add_source(&keyboard_->keys);
        keyboard_->layer_attached = engine_->input().add_source(&keyboard_->layer);
    }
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
    keyboard_.reset();
    engine_.reset();
    plugins_.clear();
}

void Session::set_platform(engine::Platform p) {
    engine_->app().platform = p;
}

}  // namespace app
