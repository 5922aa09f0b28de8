#pragma once

namespace engine::gl_shaders {

// GLSL 3.30 core sources of the renderer's programs.
extern const char* const lit_vertex;
extern const char* const lit_fragment;
extern const char* const depth_fragment;
extern const char* const sky_vertex;
extern const char* const sky_fragment;
extern const char* const snow_vertex;
extern const char* const snow_fragment;

// Most spot lights one draw takes into account (the nearest to the camera).
inline constexpr int k_max_spot_lights = 8;

}  // namespace engine::gl_shaders
