#pragma once

#include "engine/render/compute_shader.h"

namespace engine {

// The compute shaders the engine ships. The library adds them when it is
// first used; naming them here keeps the linker from dropping their files.
ComputeShaderDef imprint_refill_shader();

}  // namespace engine
