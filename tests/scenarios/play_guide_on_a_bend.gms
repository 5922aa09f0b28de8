# The chevron shows the way the road goes. Snow level 8 bends left at 60 m;
# a truck on the inside of the bend (the left of the road) has the bend's
# corner point to its right, and a chevron aimed at that point sent players
# right, over the wall on the outside. It points straight ahead on the
# straight and turns left once the bend is within its look-ahead.
set-int Levelsnow 8
set-int Vehicle 1
set-int UnlockedLevel 20
load GamePlaySnow
seconds 3.5
set HudCameraScriptsnow.target.position -4,1,44
set HudCameraScriptsnow.target.euler 0,0,0
seconds 2
expect field CourseGuide.pointerAngle > -1
expect field CourseGuide.pointerAngle < 1
set HudCameraScriptsnow.target.position -4,1,52
seconds 2
expect field CourseGuide.pointerAngle < -4
expect field CourseGuide.pointerAngle > -20
expect field VehicleRecovery.recoveries 0
