# One slip never ends a level, however long the frames. In a slow window,
# or after a stall, one frame runs many physics steps before anything
# looks, and a vehicle dropping off the course passes the recovery's line
# (1 m down) and the level clock's (1.5 m down) in the same frame; the
# clock, which looks first, must hand it to the recovery, not fail it.
set-int Level 1
set-int Vehicle 1
set-int UnlockedLevel 1
load GamePlayNight
seconds 3.2
# Room for several recoveries; the limit is not what this tests.
set LevelClock.timeLimit 120
# Seven frames a second: dropped from just above the ground beside the road.
frame-dt 0.15
set HudCameraScript.target.position 30,1,40
seconds 3
expect scene GamePlayNight
expect field VehicleRecovery.recoveries 1
# The longest frame the clock counts (a third of a second), from higher up.
frame-dt 0.34
set HudCameraScript.target.position 30,6,60
seconds 3
expect scene GamePlayNight
expect field VehicleRecovery.recoveries 2
# Paused while sliding toward the edge of the 14 m road, then resumed.
frame-dt 0.2
set HudCameraScript.target.position 6,1,40
set HudCameraScript.target.velocity 10,0,0
call HudCameraScript.pauseFunction
frames 5
call HudCameraScript.resumeFunction
seconds 3
expect scene GamePlayNight
expect field VehicleRecovery.recoveries 3
# On its roof at long frames: still put back, never failed.
set HudCameraScript.target.euler 0,0,180
seconds 4
expect scene GamePlayNight
expect field VehicleRecovery.recoveries 4
