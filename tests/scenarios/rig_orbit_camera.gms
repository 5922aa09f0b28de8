# The showcase's orbit camera: zoom and pitch clamps, the unwrapped yaw, the
# drag that needs the second pointer button, circling by itself, and the
# fixed viewpoints.
load RigShowcase
expect count OffroadCameraController 1
frames 1
expect field OffroadCameraController.cameracheck 1
expect field OffroadCameraController.camType Free
expect field OffroadCameraController.camType 0
expect field OffroadCameraController.Target OffroadTruck
# The smoothed distance starts at the target and moves out at 7 per second.
set OffroadCameraController.MinDistance 3
set OffroadCameraController.MaxDistance 5
expect field OffroadCameraController.DistanceCam1 0.7

# Zoom: in past the nearest distance stops at 3, out past the farthest at 5.
axis "Mouse ScrollWheel" 10
frames 1
expect field OffroadCameraController.DistanceCam 3
axis "Mouse ScrollWheel" 0.25
frames 1
expect field OffroadCameraController.DistanceCam 3
axis "Mouse ScrollWheel" -0.5
frames 1
expect field OffroadCameraController.DistanceCam 4
axis "Mouse ScrollWheel" -10
frames 1
expect field OffroadCameraController.DistanceCam 5
axis "Mouse ScrollWheel" 0

# A drag without the second pointer button held does nothing.
axis "Mouse X" 5
axis "Mouse Y" -5
frames 1
expect field OffroadCameraController.rotX 45
expect field OffroadCameraController.rotY 30
# Held: pitch tilts from level to 70 above the target and no further; the
# yaw runs on without wrapping.
key-down 324
frames 1
expect field OffroadCameraController.rotX 65
expect field OffroadCameraController.rotY 50
frames 1
expect field OffroadCameraController.rotY 70
axis "Mouse X" 100
frames 1
expect field OffroadCameraController.rotX 485
expect field OffroadCameraController.rotY 70
axis "Mouse X" 0
axis "Mouse Y" 30
frames 1
expect field OffroadCameraController.rotY 0
axis "Mouse Y" 0
key-up 324

# Circling by itself: 10 degrees a second.
call OffroadCameraController.SetRotatingCamera
expect field OffroadCameraController.camType Rotating
seconds 1
expect field OffroadCameraController.rotX > 494.99
expect field OffroadCameraController.rotX < 495.01
# Writing the mode by name or by number.
set OffroadCameraController.camType Free
expect field OffroadCameraController.camType 0
seconds 1
expect field OffroadCameraController.rotX > 494.99
expect field OffroadCameraController.rotX < 495.01
set OffroadCameraController.camType 1
expect field OffroadCameraController.camType Rotating

# The fixed viewpoints: at the point, looking at the target.
call OffroadCameraController.SetPoint1Camera
frames 1
expect field OffroadCameraController.position -9,4,9
call OffroadCameraController.SetPoint3Camera
frames 1
expect field OffroadCameraController.camType Point3
expect field OffroadCameraController.position 0,7,-12
