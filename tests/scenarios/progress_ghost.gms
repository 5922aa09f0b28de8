# The ghost of the best run: a completed run is kept as the level's ghost
# and drives, see-through, in the next run of that level; it can be turned
# off; a slower run leaves the ghost as it was.
set-int Level 2
set-int Vehicle 1
load GamePlayNight
frames 2
expect field GhostCar.loaded no
expect active GhostCar.body no
axis Vertical 1
# The run, like the clock, starts at GO: nothing is recorded before it.
seconds 2.5
expect field RunRecorder.samples 0
seconds 3.5
expect field RunRecorder.samples > 28
set HudCameraScript.mytime 50
call HudCameraScript.LevelComplete
frames 2
expect log "Ghost: saved Level2.ghost (0:50.0)"
expect scene "Game Over"

# The next run: the ghost starts where the run started and drives off.
call FinalGameOver.Restart
seconds 2.1
frames 2
axis Vertical 0
expect log "Ghost: racing Level2.ghost (0:50.0)"
expect field GhostCar.loaded yes
expect field GhostCar.ghostTime 50000
expect active GhostCar.body yes
expect field GhostCar.distance < 0.5
# The ghost waits for GO as well.
seconds 2.5
expect field GhostCar.distance < 0.5
seconds 2.5
expect field GhostCar.distance > 3
# A slower finish keeps the faster run's ghost.
set HudCameraScript.mytime 70
call HudCameraScript.LevelComplete
frames 2
expect no-log "Ghost: saved Level2.ghost (1:10.0)"

# Turned off: no ghost on the course; the recording goes on.
set-int GhostOff 1
call FinalGameOver.Restart
seconds 2.1
frames 2
expect field GhostCar.loaded no
expect active GhostCar.body no
# Another level has no ghost of its own yet.
set-int GhostOff 0
set-int Level 3
load GamePlayNight
frames 2
expect field GhostCar.loaded no
