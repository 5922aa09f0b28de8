# rotateCamera: the flip frame already turns the new way, and with maxCount
# 0 the camera flips every frame and only jitters in place.
load RigShowcase
expect field rotateCamera.local_euler 0,230,0
set rotateCamera.maxCount 2
frames 2
expect field rotateCamera.count 2
expect field rotateCamera.left no
# 20 degrees a second for two frames of 1/60 s, to the right (-).
expect field rotateCamera.local_euler 0,229.33333,0
frames 1
expect field rotateCamera.left yes
expect field rotateCamera.count 0
expect field rotateCamera.local_euler 0,229.66667,0
frames 2
expect field rotateCamera.left yes
expect field rotateCamera.count 2
expect field rotateCamera.local_euler 0,230.33333,0
frames 1
expect field rotateCamera.left no
expect field rotateCamera.local_euler 0,230,0

load RigShowcase
set rotateCamera.maxCount 0
frames 1
expect field rotateCamera.left yes
expect field rotateCamera.count 0
expect field rotateCamera.local_euler 0,230.33333,0
frames 1
expect field rotateCamera.left no
expect field rotateCamera.local_euler 0,230,0
frames 40
expect field rotateCamera.local_euler 0,230,0
