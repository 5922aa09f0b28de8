# Running into a crash barrel of level 8 ends the run on the wreck screen at
# once: "game Over" is logged, and no outcome is written or paid.
set-int Level 8
set-int Vehicle 1
set-int TotalEarning 70
set-string GameOver LevelComplete
load GamePlayNight
frames 2
expect field HudCameraScript.LevelParent/0.name Level8
# Put the truck on the road 8 m short of the first barrel, facing it.
time-scale 0
set HudCameraScript.target.position -20.02,1,296.65
set HudCameraScript.target.euler 0,-19.6,0
time-scale 1
seconds 1
axis Vertical 1
seconds 4
expect log "game Over"
expect scene Game_Play
expect string GameOver LevelComplete
expect missing Earning
expect int TotalEarning 70
