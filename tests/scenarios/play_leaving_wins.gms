# What the player asked for wins over what the level would report: once
# Restart or Menu is pressed, a limit that runs out or a fall during the
# 2-second wait ends nothing; once an outcome is in, pause does nothing, and
# a results screen reached at time scale 0 still has its way out.
set-int Level 1
set-int Vehicle 1
load GamePlayNight
frames 2
click HudCameraScript.controls/5
click HudCameraScript.pauseMenu/3
set LevelClock.timeLimit 1
set LevelClock.elapsed 0.9
seconds 2.1
frames 2
expect scene GamePlayNight
expect missing GameOver
expect field LevelClock.elapsed < 1

# A fall while leaving for the menu.
frames 2
click HudCameraScript.controls/5
click HudCameraScript.pauseMenu/4
set HudCameraScript.target.position 0,-50,0
seconds 2.1
frames 2
expect scene Mainmenu
expect missing GameOver

# Pause tapped between the finish and the results scene.
load GamePlayNight
frames 2
call HudCameraScript.LevelComplete
click HudCameraScript.controls/5
expect time-scale 1
expect field HudCameraScript.isPause no
expect active HudCameraScript.pauseMenu no
frames 3
expect scene "Game Over"
expect int TotalEarning 150

# Whatever left the time scale at 0, Menu on the results screen still leaves.
time-scale 0
call FinalGameOver.mainMenu
expect time-scale 1
seconds 2.1
frames 2
expect scene Mainmenu
