# A real drive: the trail jeep on night level 1 (a straight moor road) at full
# throttle crosses the finish line; two of its colliders enter the line, yet
# the results screen is entered once and pays 150 once. The throttle is
# held from before GO; the clock, like the truck, starts at GO.
set-int Level 1
set-int Vehicle 3
set-int UnlockedLevel 1
set-int TotalEarning 40
load GamePlayNight
seconds 1
expect field HudCameraScript.LevelParent/0.name Level1
# The limit the clock runs against is the level file's own "levelTime".
expect field LevelClock.timeLimit 42
axis Vertical 1
seconds 8
expect scene GamePlayNight
expect no-log "enter"
seconds 12
expect log "enter"
expect scene "Game Over"
expect count FinalGameOver 1
expect string GameOver LevelComplete
expect int Earning 150
expect field FinalGameOver.totalEarning 190
expect int TotalEarning 190
expect int UnlockedLevel 2
expect int Time 12
expect active FinalGameOver.levelComplete yes
frames 30
expect int TotalEarning 190
expect count FinalGameOver 1

# The snow set's handler on snow level 1 reports to the snow controller.
set-int Levelsnow 1
set-int UnlockedLevelsnow 1
set-int Vehicle 1
axis Vertical 0
load GamePlaySnow
seconds 1
expect field HudCameraScriptsnow.LevelParent/0.name Levelsnow1
axis Vertical 1
seconds 25
expect scene "Game Over Snow"
expect string GameOversnow LevelCompletesnow
expect string GameOver LevelComplete
expect int TotalEarning 340
expect int UnlockedLevelsnow 2
