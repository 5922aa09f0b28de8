#pragma once

namespace app {

// What a vehicle does when it runs at a course wall: on the long straight
// of "TestTrack", Up held until it goes `speed`, a wall `height` metres high
// across its way at `angle` degrees to it (a bend taken too wide meets the
// outside wall at a small angle, one missed altogether at a large one). A
// wall is there to turn the vehicle back onto the course; one it goes over
// is worse than none, as it throws the vehicle into the air beyond it.
struct WallHit {
    bool crossed = false;      // the vehicle's middle ended beyond the wall
    bool rolled = false;       // it lay on its roof or side at some moment
    float peak_height = 0.0f;  // metres its middle rose above where it ran
};

// Garage vehicle `number` (1 ... 7) into a wall `thickness` metres thick, built as the courses
// build theirs (content::course_wall), watched for 4 s after the meeting.
WallHit measure_wall_hit(int number, float speed, float angle, float height, float thickness);

}  // namespace app
