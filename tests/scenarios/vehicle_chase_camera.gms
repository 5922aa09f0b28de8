# The chase camera on TestTrack: the second camera preset (distance 0,
# height 12) puts it straight above the truck, and an unknown vehicle number
# chooses no vehicle: the camera keeps the target the scene gave it.
load TestTrack
frames 1
set SmoothFollowCSharp.distance 0
set SmoothFollowCSharp.height 12
seconds 5
# Looking straight down, the camera's pitch is 90.
expect field SmoothFollowCSharp.euler 90,0,0
expect field SmoothFollowCSharp.distance 0

set-int Vehicle 9
load TestTrack
frames 2
expect field SmoothFollowCSharp.target OffroadTruck
expect int Vehicle 9
