# Level 1 with vehicle 3: the third vehicle is shown and followed, the first
# record's level number is shown, Level1 is the one template under
# LevelParent, the click sounds twice, and mycontrol is 1 afterwards whatever
# the scene set.
set-int Level 1
set-int Vehicle 3
load GamePlayNight
expect count HudCameraScript 1
set HudCameraScript.mycontrol 2
expect active HudCameraScript.Cars[2] no
frames 1
expect active HudCameraScript.Cars[2] yes
expect active HudCameraScript.Cars[0] no
expect field HudCameraScript.Loader TrailJeep
expect field HudCameraScript.target TrailJeep
expect field SmoothFollowCSharp.target TrailJeep
expect field HudCameraScript.levelpref 1
expect active HudCameraScript.levels[0].LevelNo yes
expect active HudCameraScript.levels[1].LevelNo no
expect field HudCameraScript.LevelParent.children 1
expect field HudCameraScript.LevelParent/0.name Level1
expect sound HudCameraScript 2
expect field HudCameraScript.smoothFollowScript.distance 6.5
expect field HudCameraScript.smoothFollowScript.height 3.5
expect field HudCameraScript.cameraPosition 2
expect field HudCameraScript.mycontrol 1
# The scene's 2 showed the button set; the controller now stays on the
# vehicle.
expect active HudCameraScript.UIControl yes
expect active HudCameraScript.SteeringControl no
frames 1
expect field HudCameraScript.CameraTarget "Main Camera"
expect no-log "*no vehicle is shown"
