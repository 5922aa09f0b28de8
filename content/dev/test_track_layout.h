#pragma once

#include <glm/glm.hpp>

// Where things are on "TestTrack", shared by its builder and the tests that
// drive on it. Metres and degrees; the ground's top face is y = 0.
namespace content::test_track {

inline constexpr const char* k_scene_name = "TestTrack";

inline constexpr glm::vec3 k_truck_start{0.0f, 0.9f, 0.0f};  // facing +z
inline constexpr float k_ground_width = 80.0f;
inline constexpr float k_ground_length = 1300.0f;
inline constexpr float k_ground_behind = 50.0f;  // ground behind the start line
inline constexpr float k_ground_cell = 10.0f;    // triangle size of the ground mesh
inline constexpr float k_verge_width = 40.0f;    // solid grass each side of the dirt
// The course ends at a kerb round the grass, low enough to drive over at
// speed; beyond it there is nothing.
inline constexpr float k_kerb_height = 0.2f;
inline constexpr float k_kerb_width = 0.6f;
inline constexpr float k_kerb_piece = 25.0f;  // alternating colours, this long each
// A vehicle below this height has left the course and is put back on it.
inline constexpr float k_fall_y = -6.0f;
inline constexpr float k_respawn_margin = 10.0f;  // metres inside the edge it is put back at

inline constexpr float k_ramp_lane_x = -20.0f;
inline constexpr float k_ramp_start_z = 30.0f;
inline constexpr float k_ramp_degrees = 20.0f;
inline constexpr float k_ramp_length = 12.0f;  // along the slope
inline constexpr float k_ramp_width = 7.0f;
inline constexpr float k_ramp_thickness = 0.6f;
inline constexpr float k_deck_length = 12.0f;
inline constexpr float k_down_ramp_degrees = 12.0f;

inline constexpr float k_bumps_lane_x = 20.0f;
inline constexpr float k_bumps_start_z = 20.0f;
inline constexpr int k_bumps_columns = 17;
inline constexpr int k_bumps_rows = 101;
inline constexpr float k_bumps_cell = 1.0f;
inline constexpr float k_bumps_height = 0.35f;     // crest above the ground
inline constexpr float k_bumps_wavelength = 5.0f;  // crest to crest along the lane
inline constexpr float k_bumps_cross_wavelength = 7.0f;
inline constexpr float k_bumps_ease = 4.0f;  // metres of ramp-in at each end

inline constexpr float k_finish_z = 400.0f;

// The whole course's extent, grass included.
inline constexpr float k_course_half_width = k_ground_width * 0.5f + k_verge_width;
inline constexpr float k_course_near_z = -k_ground_behind;
inline constexpr float k_course_far_z = k_ground_length - k_ground_behind;
inline constexpr float k_finish_width = 20.0f;

}  // namespace content::test_track
