# The level clock's wreck watch: a vehicle upside down for 3 seconds, or
# fallen below the course, fails the level through LevelFailed; one that
# rights itself in time does not. Recovery acts well before the watch (see
# play_recovery.gms), so here it only answers R: the watch is what is left
# when nothing puts the vehicle back.
set-int Level 1
set-int Vehicle 1
load GamePlayNight
set VehicleRecovery.watching no
seconds 1
set HudCameraScript.target.euler 0,0,180
seconds 2
expect field LevelClock.upsideDownTime > 1.5
expect scene GamePlayNight
set HudCameraScript.target.euler 0,0,0
frames 2
expect field LevelClock.upsideDownTime 0
set HudCameraScript.target.euler 0,0,180
seconds 3.1
expect string GameOver Crash
expect int Earning 0
frames 2
expect scene "Game Over"

# Reset lifts the vehicle 2 units above the controller's point (where the
# vehicle was at the last update) and keeps its rotation and velocity.
load GamePlayNight
frames 2
time-scale 0
set HudCameraScript.target.position 3,5,7
set HudCameraScript.target.euler 0,0,180
set HudCameraScript.target.velocity 0,0,5
frames 1
expect field HudCameraScript.position 3,5,7
call HudCameraScript.ResetCar1
expect field HudCameraScript.target.position 3,7,7
expect field HudCameraScript.target.euler 0,0,180
expect field HudCameraScript.target.velocity 0,0,5
expect sound HudCameraScript 3
time-scale 1

# Off the road into the bog beside it: below the course, so the level fails.
load GamePlayNight
set VehicleRecovery.watching no
frames 2
expect field LevelClock.fallHeight -1.5
set HudCameraScript.target.position 20,1,50
seconds 0.3
expect scene GamePlayNight
seconds 1.5
expect string GameOver Crash
frames 2
expect scene "Game Over"
