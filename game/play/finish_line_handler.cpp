/*
 * Filters trigger entries by the exact tag of the other object, then passes the finish to the
 * controller the derived class supplies, or logs an error naming that class if there is none.
 */
#include "game/play/finish_line_handler.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "game/play/level_controller.h"

namespace game {

void FinishLineHandler::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag(k_finish_tag)) {
        return;
    }
    engine::log_info("enter");
    if (LevelController* level = controller()) {
        level->LevelComplete();
    } else {
        engine::log_error("the finish line was crossed but there is no " +
                          std::string(controller_name()) + " in this scene");
    }
}

}  // namespace game
