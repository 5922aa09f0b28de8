#include "game/play/game_over.h"

#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_manager.h"
#include "game/core/scene_names.h"
#include "game/core/transitions.h"
#include "game/play/hud_camera_script.h"
#include "game/play/hud_camera_scriptsnow.h"

namespace game {

void GameOver::on_collision_enter(const engine::Collision& collision) {
    // A vehicle is a body of several colliders on child objects; the tag is
    // on the body's object, the vehicle itself.
    const engine::GameObject* other =
        collision.rigidbody ? &collision.rigidbody->game_object() : collision.game_object;
    if (!other || !other->compare_tag(k_player_tag)) {
        return;
    }
    // Once the level has its outcome (or the player is leaving), the load
    // already requested stands: a wreck in the frames before the results
    // screen would otherwise replace it, and nothing would be paid.
    const LevelController* night = HudCameraScript::instance;
    const LevelController* snow = HudCameraScriptsnow::instance;
    if ((night && night->settled()) || (snow && snow->settled())) {
        return;
    }
    transitions::immediate_load(scenes::Game_Play);
    engine::log_info("game Over");
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<GameOver>& r) {}

}  // namespace game
