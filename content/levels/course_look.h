#pragma once

#include <glm/vec3.hpp>

#include "engine/core/transform.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/ui/color.h"

namespace content {

// The sky of a course set: what the Environment draws and how the one sky
// light (the moon, the winter sun) shines. Every look is defined once here
// and every scene that shows it takes it from here: the course looks by the
// level templates and the render test scenes, the drive scenes' own looks
// by the gameplay scenes, so no copy can drift from another.
struct CourseLook {
    engine::Color sky_top;
    engine::Color sky_horizon;
    engine::Color ground_tint;
    engine::Color ambient;
    engine::Color fog_color;
    float fog_density;  // per metre
    bool moon;
    bool stars;
    bool snowfall;
    glm::vec3 light_euler;  // degrees
    engine::Color light_color;
    float light_intensity;
    bool light_shadows;
};

// Night: moonlit enough that the road's shape reads past the headlights,
// the moon low and ahead so it shows over the course.
inline constexpr CourseLook k_night_course_look{
    {0.02f, 0.03f, 0.08f, 1.0f},
    {0.10f, 0.12f, 0.22f, 1.0f},
    {0.04f, 0.045f, 0.06f, 1.0f},
    {0.18f, 0.20f, 0.30f, 1.0f},
    {0.08f, 0.09f, 0.16f, 1.0f},
    0.0055f,
    true,
    true,
    false,
    {14.0f, 198.0f, 0.0f},
    {0.62f, 0.70f, 0.95f, 1.0f},
    0.9f,
    false,
};

// Snow: a white overcast under a high winter sun, snow falling.
inline constexpr CourseLook k_snow_course_look{
    {0.55f, 0.62f, 0.72f, 1.0f},
    {0.84f, 0.87f, 0.91f, 1.0f},
    {0.8f, 0.82f, 0.86f, 1.0f},
    {0.55f, 0.58f, 0.66f, 1.0f},
    {0.84f, 0.87f, 0.91f, 1.0f},
    0.009f,
    false,
    false,
    true,
    {40.0f, 60.0f, 0.0f},
    {0.95f, 0.96f, 1.0f, 1.0f},
    0.55f,
    true,
};

// The gameplay scenes' skies, around the course a level template lays down:
// the sky light higher than the courses' own and casting shadows in both.
// Night: a bright moon over a thin haze. Its light and a blue sky glow
// show the shape of the road and the moor beyond the headlights; the
// course's reflector posts and its glowing finish arch show the way on.
inline constexpr CourseLook k_night_gameplay_look{
    {0.02f, 0.03f, 0.08f, 1.0f},
    {0.10f, 0.12f, 0.22f, 1.0f},
    {0.04f, 0.045f, 0.06f, 1.0f},
    {0.18f, 0.20f, 0.30f, 1.0f},
    {0.08f, 0.09f, 0.16f, 1.0f},
    0.0055f,
    true,
    true,
    false,
    {35.0f, 150.0f, 0.0f},
    {0.62f, 0.70f, 0.95f, 1.0f},
    0.9f,
    true,
};

// Snow: an overcast white day, snow falling through a pale haze.
inline constexpr CourseLook k_snow_gameplay_look{
    {0.72f, 0.78f, 0.86f, 1.0f},
    {0.93f, 0.95f, 0.98f, 1.0f},
    {0.90f, 0.92f, 0.95f, 1.0f},
    {0.62f, 0.66f, 0.72f, 1.0f},
    {0.88f, 0.91f, 0.95f, 1.0f},
    0.008f,
    false,
    false,
    true,
    {45.0f, -30.0f, 0.0f},
    {1.0f, 0.98f, 0.95f, 1.0f},
    0.9f,
    true,
};

// Writes the look into a scene's Environment and its sky light.
inline void apply(const CourseLook& look, engine::Environment& env, engine::Light& light) {
    env.sky_top = look.sky_top;
    env.sky_horizon = look.sky_horizon;
    env.ground_tint = look.ground_tint;
    env.ambient = look.ambient;
    env.moon = look.moon;
    env.stars = look.stars;
    env.fog = true;
    env.fog_color = look.fog_color;
    env.fog_density = look.fog_density;
    env.snowfall = look.snowfall;
    light.transform().set_local_euler_angles(look.light_euler);
    light.color = look.light_color;
    light.intensity = look.light_intensity;
    light.shadows = look.light_shadows;
}

}  // namespace content
