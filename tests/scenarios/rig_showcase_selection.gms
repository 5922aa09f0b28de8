# RigShowcase: the garage's vehicle first, number keys pick another, only
# the chosen one drives and shows its tuning panel; the camera keys.
# (A CLASS#N path is quoted: a bare # starts a comment.)
set-int Vehicle 6
load RigShowcase
expect count SuspensionOffroadCar 7
expect count OffroadCarController 7
frames 1
expect field RigShowcaseSelector.selected 6
expect field OffroadCameraController.Target SixWheelHauler
expect field "SuspensionOffroadCar#6.ShowGUI" yes
expect field "SuspensionOffroadCar#1.ShowGUI" no
expect field "OffroadCarController#6.enabled" yes
expect field "OffroadCarController#1.enabled" no
# Key 2: the buggy.
key-down 50
frames 1
key-up 50
expect field RigShowcaseSelector.selected 2
expect field OffroadCameraController.Target DuneBuggy
expect field "SuspensionOffroadCar#2.ShowGUI" yes
expect field "SuspensionOffroadCar#6.ShowGUI" no
expect field "OffroadCarController#6.enabled" no
# The keyboard drives the buggy; the others stay parked.
seconds 1
axis Vertical 1
seconds 2
expect field "OffroadCarController#2.speed" > 5
expect field "OffroadCarController#1.speed" < 0.05
expect field "OffroadCarController#6.speed" < 0.05
axis Vertical 0
# Its rig follows: the wheels spin their joints and shafts.
expect field "SuspensionOffroadCar#2.Wheels[0].AngularVelocity" > 10
# C steps the camera, F frees it, R sets it circling.
key-down 99
frames 1
key-up 99
expect field OffroadCameraController.camType Point1
frames 1
key-down 99
frames 1
key-up 99
expect field OffroadCameraController.camType Point2
key-down 102
frames 1
key-up 102
expect field OffroadCameraController.camType Free
key-down 114
frames 1
key-up 114
expect field OffroadCameraController.camType Rotating
