/*
 * Runs a session without a window, from opening the saved progress to the closing summary on
 * stdout. The store moves from the saved progress into the session's configuration, a listener
 * prints the scenes as they load, and a loop then steps the engine by a fixed 1/60 s.
 */
#include "app/headless_game.h"

#include <filesystem>
#include <iostream>

#include "app/saved_progress.h"
#include "app/session.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/sqlite_store.h"

namespace app {

namespace {
// Reports each scene on stdout, so a player running headless sees the chain.
class SceneReporter final : public engine::SceneListener {
  public:
    void on_scene_loaded(const engine::SceneEntry& scene) override {
        std::cout << "scene: " << scene.name;
        if (scene.build_index >= 0) {
            std::cout << " (build index " << scene.build_index << ")";
        }
        std::cout << std::endl;
    }
};
}  // namespace

int run_headless(const Options& options) {
    SavedProgress saved = open_saved_progress(options);
    auto store = std::move(saved.store);
    Session::Config cfg;
    cfg.store = std::move(store);
    cfg.platform = options.platform;
    cfg.save_dir = saved.dir;
    cfg.keyboard = true;  // a key pilot presses its keys as the window's keyboard would
    Session session(std::move(cfg));
    engine::Engine& eng = session.engine();
    SceneReporter reporter;
    // Added before the first load so that scene can be reported too. Declared after the reporter,
    // the attachment is destroyed before the object it refers to.
    const engine::Attachment reporting = eng.scenes().add_listener(&reporter);

    const bool loaded =
        options.scene.empty() ? eng.scenes().load_now(0) : eng.scenes().load_now(options.scene);
    if (!loaded) {
        std::cerr << "gravelmoor: no scene "
                  << (options.scene.empty() ? std::string("at build index 0")
                                            : "named \"" + options.scene + "\"")
                  << "\n";
        return 1;
    }
    constexpr double k_frame_dt = 1.0 / 60.0;
    // A negative count sets no limit, while 0 skips the loop and still prints the summary.
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        eng.run_frame(k_frame_dt);
        // Checked after the step, so the frame that asks to quit has been run.
        if (eng.app().quit_requested()) {
            break;
        }
    }
    std::cout << "stopped in scene \"" << eng.scenes().active_scene_name() << "\" after "
              << eng.time().frame_count << " frames (" << eng.time().time << " s of game time)"
              << std::endl;
    return 0;
}

}  // namespace app
