/*
 * Builds camera view matrices and GL projections; the right-handed glm projections rely on the z
 * mirror that view_matrix applies last.
 */
#include "engine/render/gl_convention.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl_convention {

glm::mat4 view_matrix(const glm::mat4& camera_to_world) {
    // Rigid part only: a scaled camera object must not scale the picture.
    glm::mat4 rigid(1.0f);
    for (int c = 0; c < 3; ++c) {
        rigid[c] = glm::vec4(glm::normalize(glm::vec3(camera_to_world[c])), 0.0f);
    }
    rigid[3] = camera_to_world[3];
    const glm::mat4 mirror_z = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    // Reads right to left: a point 3 units ahead of the camera has z = 3 after the inverse and -3
    // after the mirror.
    return mirror_z * glm::inverse(rigid);
}

glm::mat4 perspective(float vertical_fov_degrees, float aspect, float near_clip, float far_clip) {
    return glm::perspectiveRH_NO(glm::radians(vertical_fov_degrees), aspect, near_clip, far_clip);
}

glm::mat4 orthographic(float half_height, float aspect, float near_clip, float far_clip) {
    // Half height 5 at aspect 2 spans x from -10 to 10.
    const float hw = half_height * aspect;
    return glm::orthoRH_NO(-hw, hw, -half_height, half_height, near_clip, far_clip);
}

}  // namespace engine::gl_convention
