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

// The smallest depth bias the lit program takes off a point before it
// compares it with the shadow map, in the map's depth range (0 to 1); the
// program's source writes the same number.
inline constexpr float k_shadow_min_bias = 0.0015f;

// Most spot lights one draw takes into account (the nearest to the camera).
inline constexpr int k_max_spot_lights = 8;

}  // namespace engine::gl_shaders
