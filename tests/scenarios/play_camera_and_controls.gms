# The camera switch cycles the chase camera through its three presets, and
# the first control-switch press after the start shows the steering set
# whatever mycontrol the scene set.
set-int Level 2
set-int Vehicle 1
load GamePlayNight
frames 1
expect field HudCameraScript.smoothFollowScript.distance 6.5
click HudCameraScript.controls/2
expect field SmoothFollowCSharp.distance 0
expect field SmoothFollowCSharp.height 12
expect field HudCameraScript.cameraPosition 3
call HudCameraScript.switchCameraFunction
expect field SmoothFollowCSharp.distance 10
expect field SmoothFollowCSharp.height 7
call HudCameraScript.switchCameraFunction
expect field SmoothFollowCSharp.distance 6.5
expect field SmoothFollowCSharp.height 3.5
expect field HudCameraScript.cameraPosition 2
# A preset number the table does not know changes nothing.
set HudCameraScript.cameraPosition 7
call HudCameraScript.switchCameraFunction
expect field SmoothFollowCSharp.distance 6.5
expect field HudCameraScript.cameraPosition 7
expect sound HudCameraScript 6

# The scene starts on the steering set; the first press keeps it there.
expect active HudCameraScript.SteeringControl yes
expect active HudCameraScript.UIControl no
click HudCameraScript.controls/3
expect active HudCameraScript.SteeringControl yes
expect active HudCameraScript.UIControl no
expect field HudCameraScript.mycontrol 2
click HudCameraScript.controls/3
expect active HudCameraScript.SteeringControl no
expect active HudCameraScript.UIControl yes
expect field HudCameraScript.mycontrol 1
set HudCameraScript.mycontrol 5
call HudCameraScript.SwitchControl
expect active HudCameraScript.UIControl yes
expect field HudCameraScript.mycontrol 5
