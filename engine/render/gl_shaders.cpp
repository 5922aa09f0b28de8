/*
 * Supplies the GLSL sources for lit surfaces, the depth-only pass, the sky and the falling snow.
 * with_features inserts its #define lines after the first newline, so each string has to open with
 * its #version line, and a switch left out drops its code at compile time. In the lit pair the
 * vertex stage sinks imprinted ground and hands on world position, normal and instance values; it
 * fills v_light_space only under SHADOWS, which the fragment stage tests too, so both need the
 * same defines. Snow keeps no state between frames: a flake's place follows from its seed, the
 * time and the camera.
 */
#include "engine/render/gl_shaders.h"

namespace engine::gl_shaders {

// Vertex attributes: 0 position, 1 normal, 2 uv; per instance 3..6 the model
// matrix's columns, 7 colour, 8 emission (rgb) and smoothness (a).
const char* const lit_vertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_m0;
layout(location = 4) in vec4 i_m1;
layout(location = 5) in vec4 i_m2;
layout(location = 6) in vec4 i_m3;
layout(location = 7) in vec4 i_color;
layout(location = 8) in vec4 i_emission;

uniform mat4 u_view_proj;
uniform mat4 u_light_view_proj;
uniform sampler2D u_height_tex;
uniform float u_imprint_depth;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_emission;
out vec4 v_light_space;
out float v_imprint;  // how deep the ground is pressed here, 0 ... 1

void main() {
    mat4 m = mat4(i_m0, i_m1, i_m2, i_m3);
    vec3 p = a_position;
    v_imprint = 0.0;
#ifdef HEIGHT
    // An imprintable material: the imprint picture is taken from under the
    // ground looking up, its top edge toward the surface's -z, so it is the
    // surface's mirror image along v.
    float h = texture(u_height_tex, vec2(a_uv.x, 1.0 - a_uv.y)).r;
#ifdef HEIGHT_IS_DEPTH
    float imprint = 1.0 - h;
#else
    float imprint = h;
#endif
    p.y -= imprint * u_imprint_depth;
    v_imprint = imprint;
#endif
    vec4 world = m * vec4(p, 1.0);
    // Cofactor of the model's 3x3: the normal matrix up to a positive scale,
    // without an inverse per vertex.
    mat3 a = mat3(m);
    mat3 cof = mat3(cross(a[1], a[2]), cross(a[2], a[0]), cross(a[0], a[1]));
    v_normal = normalize(cof * a_normal);
    v_world = world.xyz;
    v_uv = a_uv;
    v_color = i_color;
    v_emission = i_emission;
#ifdef SHADOWS
    v_light_space = u_light_view_proj * world;
#else
    v_light_space = vec4(0.0);
#endif
    gl_Position = u_view_proj * world;
}
)";

// Diffuse light and highlight are summed apart, so base tints only the first. The shadow bias runs
// from 0.0015 facing the sun to 0.0055 edge on; points beside or beyond the map count as lit. The
// spot loop takes the lowest set bit each turn: for reach 6, 6 & -6 is 2, the float 2.0 has
// exponent field 128, and 128 - 127 gives light 1, leaving reach 4. SPOT_COUNT must not exceed the
// 8 slots of the uniform arrays. Where distance times density is 1, fog keeps exp(-1), about 0.37,
// of the colour.
const char* const lit_fragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_emission;
in vec4 v_light_space;
in float v_imprint;

uniform vec3 u_camera_pos;
uniform vec3 u_sun_dir;     // the way the light travels
uniform vec3 u_sun_color;   // colour times intensity
uniform vec3 u_ambient;
uniform vec3 u_ground_ambient;
uniform vec4 u_spot_pos_inv_range[8];  // position, 1 / range
uniform vec4 u_spot_dir_cos[8];   // direction, where the cone's soft edge starts
uniform vec4 u_spot_color[8];     // colour, 1 / the soft edge's width
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform sampler2DShadow u_shadow_map;
uniform float u_shadow_texel;
uniform sampler2D u_main_tex;

out vec4 frag;

// The highlight's falloff. The fast quality takes Schlick's rational
// stand-in for pow(x, n): one divide instead of a log and an exp, paid per
// light by every pixel, with a highlight a little wider at its foot.
float spec_power(float x, float n) {
#ifdef FAST_LIGHT
    return x / (n - n * x + x);
#else
    return pow(x, n);
#endif
}

#ifdef SHADOWS
float shadow_factor(vec3 n) {
    vec3 p = v_light_space.xyz / v_light_space.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) {
        return 1.0;
    }
    float slope = 1.0 - clamp(dot(n, -u_sun_dir), 0.0, 1.0);
    // 0.0015 is k_shadow_min_bias; the renderer leaves out casters it hides.
    float bias = 0.0015 + 0.004 * slope;
    // 2 x 2 filtered taps half a texel apart: each is a bilinear compare,
    // so together they cover a 3 x 3 texel footprint at under half the cost.
    float z = p.z - bias;
#ifdef FAST_LIGHT
    // One filtered tap: a 2 x 2 texel footprint, the edge a little harder.
    return texture(u_shadow_map, vec3(p.xy, z));
#endif
    float o = 0.5 * u_shadow_texel;
    float sum = texture(u_shadow_map, vec3(p.xy + vec2(-o, -o), z)) +
                texture(u_shadow_map, vec3(p.xy + vec2(o, -o), z)) +
                texture(u_shadow_map, vec3(p.xy + vec2(-o, o), z)) +
                texture(u_shadow_map, vec3(p.xy + vec2(o, o), z));
    return sum * 0.25;
}
#endif

void main() {
    vec4 base = v_color;
#ifdef MAIN_TEX
    base *= texture(u_main_tex, v_uv);
#endif
    // Pressed snow is packed and shadowed: a track reads darker and bluer
    // than the fresh surface even where the flat normals cannot show it.
    base.rgb *= mix(vec3(1.0), vec3(0.55, 0.62, 0.78), clamp(v_imprint * 1.4, 0.0, 1.0));
    vec3 colour;
#ifdef UNLIT
    colour = base.rgb + v_emission.rgb;
#else
    {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) {
            n = -n;
        }
        vec3 view = normalize(u_camera_pos - v_world);
        float smoothness = v_emission.a;
        float shininess = mix(4.0, 96.0, smoothness);
        float spec_strength = 0.04 + 0.5 * smoothness * smoothness;

        vec3 light = mix(u_ground_ambient, u_ambient, n.y * 0.5 + 0.5);
        vec3 spec = vec3(0.0);
        vec3 l = -u_sun_dir;
        float nl = max(dot(n, l), 0.0);
        if (nl > 0.0) {
#ifdef SHADOWS
            float s = shadow_factor(n);
#else
            float s = 1.0;
#endif
            light += u_sun_color * nl * s;
            vec3 h = normalize(l + view);
            spec += u_sun_color * spec_power(max(dot(n, h), 0.0), shininess) * spec_strength * s;
        }
#ifdef SPOT_COUNT
        // A software rasteriser runs both sides of an if for its whole block
        // of pixels, but leaves a loop once no pixel of the block is still
        // in it. So a cheap test first marks the lights that can reach this
        // pixel at all (inside the range and the cone, with a margin for
        // rounding), and the full term runs only for those, in the same
        // order: a light left out would have added exactly 0.
        int reach = 0;
        for (int i = 0; i < SPOT_COUNT; ++i) {
            vec3 to_light = u_spot_pos_inv_range[i].xyz - v_world;
            float d2 = dot(to_light, to_light);
            float r = u_spot_pos_inv_range[i].w;
            float along = dot(-to_light, u_spot_dir_cos[i].xyz);
            if (d2 * r * r < 1.01 && along > (u_spot_dir_cos[i].w - 0.01) * sqrt(d2)) {
                reach |= 1 << i;
            }
        }
#ifdef EVERY_LIGHT
        reach = (1 << SPOT_COUNT) - 1;
#endif
        if (reach != 0) {
            do {
                int bit = reach & -reach;
                reach ^= bit;
                // The lowest set bit's index, exactly, from the float's exponent.
                int i = (floatBitsToInt(float(bit)) >> 23) - 127;
                vec3 to_light = u_spot_pos_inv_range[i].xyz - v_world;
                float d2 = dot(to_light, to_light);
                float inv_d = inversesqrt(max(d2, 1e-12));
                float d = d2 * inv_d;
                vec3 ld = to_light * inv_d;
                // smoothstep over the soft edge, its width's reciprocal given.
                float t = clamp((dot(-ld, u_spot_dir_cos[i].xyz) - u_spot_dir_cos[i].w) *
                                u_spot_color[i].w, 0.0, 1.0);
                float cone = t * t * (3.0 - 2.0 * t);
                float fall = max(1.0 - d * u_spot_pos_inv_range[i].w, 0.0);
                float atten = fall * fall * cone * step(0.0001, d);
                float snl = max(dot(n, ld), 0.0);
                light += u_spot_color[i].rgb * snl * atten;
                vec3 h = normalize(ld + view);
                spec += u_spot_color[i].rgb * spec_power(max(dot(n, h), 0.0), shininess) *
                        spec_strength * atten;
            } while (reach != 0);
        }
#endif
        colour = base.rgb * light + spec + v_emission.rgb;
    }
#endif
#ifdef FOG
    float d = length(u_camera_pos - v_world) * u_fog_density;
    float f = exp(-d * d);
    colour = mix(u_fog_color, colour, f);
#endif
    frag = vec4(colour, base.a);
}
)";

// The rasteriser writes depth by itself, so main has nothing to compute. No colour output is
// declared, and the vertex stage's outputs may go unread, which GL allows when linking. With no
// discard and no write to gl_FragDepth, the stored depth is exactly that of the vertex stage's
// gl_Position, including any ground it has pressed down, and the driver is free to test depth
// early.
const char* const depth_fragment = R"(#version 330 core
void main() {}
)";

// Corners come from gl_VertexID alone, so the draw needs three vertices and no attributes, though
// a core profile still wants a vertex array bound. IDs 0, 1 and 2 give (-1, -1), (3, -1) and (-1,
// 3), and clipping leaves exactly the screen, with no diagonal seam as two triangles would have. z
// and w are both 1, which puts the sky at depth 1.0, the far plane under the default depth range:
// over a buffer cleared to 1.0 a depth test of GL_LESS would reject it, while GL_LEQUAL lets it
// through wherever nothing nearer was drawn.
const char* const sky_vertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel's far-plane point is unprojected and the camera position taken off, which gives the
// view ray; u_camera_pos must therefore belong to the same camera as the inverse matrix. Below the
// horizon the ground colour is complete at dir.y = -1/6. STARS acts only inside MOON, and the disc
// is mixed in after the stars so that it covers them. The halo's exponent is the sum 64 + 64 + 32
// + 16 + 4 = 180. The sun's disc fades out between about 1.6 and 2.3 degrees from its centre. Fog
// is total at the horizon and gone where abs(dir.y) reaches 0.25.
const char* const sky_fragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inverse_view_proj;
uniform vec3 u_camera_pos;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
uniform vec3 u_ground;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec3 u_fog_color;
out vec4 frag;

// Whole powers by squaring: a software rasteriser's pow is a log and an
// exponential per pixel, squarings are a few multiplies.
float pow64(float x) {
    x *= x; x *= x; x *= x; x *= x; x *= x;
    return x * x;
}

float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
    vec4 far = u_inverse_view_proj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_camera_pos);
    vec3 colour;
    if (dir.y >= 0.0) {
        colour = mix(u_sky_horizon, u_sky_top, pow(dir.y, 0.6));
    } else {
        colour = mix(u_sky_horizon, u_ground, clamp(-dir.y * 6.0, 0.0, 1.0));
    }
    vec3 to_light = -u_sun_dir;
    float c = dot(dir, to_light);
#ifdef MOON
    {
#ifdef STARS
        if (dir.y > 0.0) {
            vec3 cell = floor(dir * 220.0);
            float h = hash(cell);
            if (h > 0.9965) {
                colour += vec3(0.55 + 0.45 * hash(cell + 7.0)) * smoothstep(0.0, 0.25, dir.y);
            }
        }
#endif
        // A pale disc with a faint halo where the moonlight comes from.
        float disc = smoothstep(0.99935, 0.99955, c);
        float c4 = max(c, 0.0);
        c4 *= c4;
        c4 *= c4;
        float c16 = c4 * c4;
        c16 *= c16;
        float c32 = c16 * c16;
        float c64 = c32 * c32;
        float halo = c64 * c64 * c32 * c16 * c4 * 0.25;  // c to the 180th
        vec3 moon = vec3(0.92, 0.93, 0.88);
        colour = mix(colour, moon, disc) + moon * halo;
    }
#else
    float sun = smoothstep(0.9992, 0.9996, c);
    float glow = pow64(max(c, 0.0)) * 0.35;
    colour += u_sun_color * (sun * 2.0 + glow);
#endif
#ifdef FOG
    colour = mix(colour, u_fog_color, 1.0 - clamp(abs(dir.y) * 4.0, 0.0, 1.0));
#endif
    frag = vec4(colour, 1.0);
}
)";

// Flakes live in a box that follows the camera; each wraps around inside
// it, so the flakes never run out and the buffer never changes.
const char* const snow_vertex = R"(#version 330 core
layout(location = 0) in vec4 a_seed;   // xyz in [0, 1), w a phase
uniform mat4 u_view_proj;
uniform vec3 u_camera_pos;
uniform float u_time;
uniform float u_box;
uniform float u_point_scale;
out float v_alpha;
void main() {
    vec3 origin = u_camera_pos - vec3(u_box * 0.5);
    vec3 drift = vec3(sin(u_time * 0.7 + a_seed.w * 6.28) * 0.6,
                      -u_time * (1.2 + a_seed.w * 0.8),
                      cos(u_time * 0.5 + a_seed.w * 6.28) * 0.6);
    vec3 p = origin + mod(a_seed.xyz * u_box + drift - origin, vec3(u_box));
    vec4 clip = u_view_proj * vec4(p, 1.0);
    gl_Position = clip;
    float d = max(clip.w, 0.1);
    gl_PointSize = clamp(u_point_scale / d, 1.0, 12.0);
    v_alpha = clamp(1.0 - d / (u_box * 0.5), 0.0, 1.0);
}
)";

// Turns the square point sprite into a soft round flake. gl_PointCoord is stretched to -1 ... 1,
// so r is the squared distance from the centre: halfway out it is 0.25 and the flake keeps 0.75 of
// v_alpha, at the rim nothing, and the corners beyond are discarded. The softness exists only in
// alpha, so it shows only with blending on. v_alpha comes from the vertex stage and falls to 0 at
// a clip w of half the box, 18 for a box of 36, which fades flakes ahead before they reach the
// face where they wrap.
const char* const snow_fragment = R"(#version 330 core
in float v_alpha;
out vec4 frag;
void main() {
    vec2 c = gl_PointCoord * 2.0 - 1.0;
    float r = dot(c, c);
    if (r > 1.0) {
        discard;
    }
    frag = vec4(vec3(0.97, 0.98, 1.0), (1.0 - r) * v_alpha);
}
)";

}  // namespace engine::gl_shaders
