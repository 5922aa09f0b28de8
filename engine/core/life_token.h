#pragma once

#include <memory>

namespace engine {

// Shared flag that outlives the object it describes. Handles keep a copy so
// they can tell, after any wait, whether the thing they point at still exists.
struct LifeToken {
    bool alive = true;
};

using LifeTokenPtr = std::shared_ptr<LifeToken>;

}  // namespace engine
