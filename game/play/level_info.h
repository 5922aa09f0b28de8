#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/reflect/registry.h"

namespace game {

// One level's record in the level controller's `levels`, filled in the
// gameplay scene. The controller shows `LevelNo` when the level starts; the
// level clock reads `levelTime` (0: no limit); the rest is there for the
// scene and the inspector.
struct LevelInfo {
    std::string levelno;
    engine::Ref<engine::Transform> startPoint;
    engine::Ref<engine::GameObject> LevelNo;
    std::vector<engine::Ref<engine::Transform>> checkPoints;
    engine::Ref<engine::Transform> EndPoint;
    float levelTime = 0.0f;  // seconds
    int levelscore = 0;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::RecordBuilder<LevelInfo>& r);

}  // namespace game
