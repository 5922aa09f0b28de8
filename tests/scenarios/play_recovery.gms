# One slip never ends a level: the truck driven off the edge of night level
# 1, or put down on its roof, is put back upright and at rest at the last
# checkpoint it passed, and the level goes on with the clock running; R
# does the same on demand.
set-int Level 1
set-int Vehicle 1
set-int UnlockedLevel 1
load GamePlayNight
# Past the 3-2-1-GO, which holds the truck on its brakes.
seconds 3.2
# Three recoveries cost more time than level 1's limit leaves; the limit is
# not what this tests, so the clock (which read it on its first frame) is
# given room.
set LevelClock.timeLimit 120
key-down up
seconds 4
expect field VehicleRecovery.lastCheckpoint 0
key-up up
# Off the side of the road (14 m wide): it drops below the course.
set HudCameraScript.target.position 30,1,40
seconds 3
expect scene GamePlayNight
expect field VehicleRecovery.recoveries 1
expect field LevelClock.elapsed > 7
expect field OffroadCarController#1.speed < 0.5
# On its roof on the road: back upright after the delay and the fade.
set HudCameraScript.target.euler 0,0,180
seconds 3
expect scene GamePlayNight
expect field VehicleRecovery.recoveries 2
# R on demand, and the level still finishes.
key-down r
frames 2
key-up r
seconds 1
expect field VehicleRecovery.recoveries 3
key-down up
seconds 30
expect scene "Game Over"
expect string GameOver LevelComplete
