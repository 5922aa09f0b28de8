#pragma once

#include <glm/glm.hpp>

namespace engine::gl_convention {

// The one place our axes meet OpenGL's. The game's world is left-handed
// (x right, y up, z forward); GL's eye space is right-handed and looks down
// -z. Mirroring z between world and eye space turns one into the other.
// A mirror also reverses the screen winding of every triangle, which is why
// the renderer sets clockwise front faces: triangles that face outward in
// our axes (see MeshData) come out clockwise on screen.
//
// camera_to_world: the camera object's world matrix; its scale is ignored.
glm::mat4 view_matrix(const glm::mat4& camera_to_world);

// Projections for GL's clip space (-1..1 depth), from a vertical field of
// view in degrees, or half the view height in world units.
glm::mat4 perspective(float vertical_fov_degrees, float aspect, float near_clip, float far_clip);
glm::mat4 orthographic(float half_height, float aspect, float near_clip, float far_clip);

}  // namespace engine::gl_convention
