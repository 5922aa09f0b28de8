#pragma once

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/reflect/registry.h"

namespace game {

// The suspension rig's parts that belong to no single wheel. Drive shafts:
// 1 and 4 are the end flanges, 2 and 3 the two shaft halves. Everything but
// the rear-rear parts is required; those are required with six wheels.
struct OtherOffroadElements {
    using Part = engine::Ref<engine::Transform>;
    Part FrontCardan1, FrontCardan2, FrontCardan3, FrontCardan4;
    Part RearCardan1, RearCardan2, RearCardan3, RearCardan4;
    Part RearRearCardan1, RearRearCardan2, RearRearCardan3, RearRearCardan4;
    Part SteeringWheel;
    Part SteeringRod;
    Part SteeringShaft1;                      // the column's end the steering wheel looks at
    Part SteeringShaft2;                      // the pivot that turns it
    Part TieRod1, TieRod2, TieRod3, TieRod4;  // two tie rods of two halves: 1-2 and 3-4
    Part FrontLeftAxle, FrontMiddleAxle, FrontRightAxle;
    Part CenterLeft, CenterRight, CenterMiddle;
    Part RearLeftAxle, RearMiddleAxle, RearRightAxle;
    Part RearRearLeftAxle, RearRearMiddleAxle, RearRearRightAxle;
    Part Steering;  // the steering assembly, moved with the front axle
    // Rest local positions of the parts of the same names.
    glm::vec3 FrontLeftAxleDefPos{0.0f};
    glm::vec3 FrontMiddleAxleDefPos{0.0f};
    glm::vec3 RearLeftAxleDefPos{0.0f};
    glm::vec3 RearMiddleAxleDefPos{0.0f};
    glm::vec3 RearRearLeftAxleDefPos{0.0f};
    glm::vec3 RearRearMiddleAxleDefPos{0.0f};
    glm::vec3 SteeringDefPos{0.0f};
    glm::vec3 CenterDefPos{0.0f};
    glm::vec3 SteeringWheelDefPos{0.0f};
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::RecordBuilder<OtherOffroadElements>& r);

}  // namespace game
