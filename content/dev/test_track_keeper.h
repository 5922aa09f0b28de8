#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/reflect/registry.h"

namespace content {

// Puts a vehicle that left TestTrack back on it: once the target is below
// the fall height (it drove off an edge), it stands again a little inside
// the edge nearest to where it fell, at rest, facing the middle of the
// course. Says so in the log. The target is `target`, or while that is
// unset the active object tagged "Player".
class TestTrackKeeper : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;
    int returns = 0;  // how often it put the target back
    // Where the target last stood on the course (height included), for
    // scripts and the inspector.
    glm::vec3 last_on_course{0.0f};
    static constexpr engine::FramePhase frame_phases() { return engine::FramePhase::update; }
    void update() override;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<TestTrackKeeper>& r);

}  // namespace content
