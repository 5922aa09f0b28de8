# However often a level reports its completion before the results scene
# replaces it, the keys are written each time, but the results screen is
# entered once and pays 150 once.
set-int Level 3
set-int Vehicle 1
set-int UnlockedLevel 3
set-int TotalEarning 1000
set-int RateUs 1
load GamePlayNight
frames 2
# Two reports in a row, as two colliders entering in one physics step.
call HudCameraScript.LevelComplete
set-int Earning 0
call HudCameraScript.LevelComplete
expect int Earning 150
# A third in the next frame, before the load is done.
frames 1
call HudCameraScript.LevelComplete
frames 1
expect scene GamePlayNight
frames 1
expect scene "Game Over"
expect count FinalGameOver 1
frames 5
expect int TotalEarning 1150
expect int UnlockedLevel 4
expect count FinalGameOver 1

# Once the level has ended, the clock reports nothing: a limit running out,
# or the vehicle rolling over, in the frames before the results replace the
# level cannot turn the completion into a time out or a crash.
set-int Level 3
load GamePlayNight
set HudCameraScript.levels[2].levelTime 0.02
frames 1
call HudCameraScript.LevelComplete
set HudCameraScript.target.euler 0,0,180
set LevelClock.upsideDownTime 5
frames 1
expect string GameOver LevelComplete
expect int Earning 150
frames 2
expect scene "Game Over"
