# The snow twins keep their own keys, outcome values and scenes; the night
# keys are neither read nor written.
set-int Level 9
set-int UnlockedLevel 9
set-int Levelsnow 2
set-int UnlockedLevelsnow 2
set-int Vehicle 1
load GamePlaySnow
expect count HudCameraScriptsnow 1
expect count HudCameraScript 0
frames 1
expect field HudCameraScriptsnow.levelpref 2
expect active HudCameraScriptsnow.levels[1].LevelNo yes
expect field HudCameraScriptsnow.Cars[0].active yes
set HudCameraScriptsnow.mytime 12.7
call HudCameraScriptsnow.LevelComplete
expect int Earning 150
expect int Time 12
expect string GameOversnow LevelCompletesnow
expect missing GameOver
frames 2
expect scene "Game Over Snow"
expect count FinalGameOversnow 1
frames 1
expect int TotalEarning 150
expect int UnlockedLevelsnow 3
expect int UnlockedLevel 9
expect active FinalGameOversnow.levelComplete yes
click FinalGameOversnow.NextButtonSkip
expect int Levelsnow 3
expect int Level 9
frames 2
expect scene GamePlaySnow
frames 1
expect field HudCameraScriptsnow.levelpref 3
call HudCameraScriptsnow.LevelFailed
expect string GameOversnow Crashsnow
frames 2
expect scene "Game Over Snow"
frames 1
expect active FinalGameOversnow.crash yes
expect int TotalEarning 150

# A night outcome value means nothing to the snow screen.
set-string GameOversnow TimeUp
load "Game Over Snow"
frames 1
expect active FinalGameOversnow.timeUp no
set-string GameOversnow TimeUpsnow
load "Game Over Snow"
frames 1
expect active FinalGameOversnow.timeUp yes

# Level 20 of the snow set hides the next-level button; the night "Level"
# does not.
set-int Levelsnow 20
set-int Level 3
load "Game Over Snow"
expect active FinalGameOversnow.NextButtonSkip no
set-int Levelsnow 3
set-int Level 20
load "Game Over Snow"
expect active FinalGameOversnow.NextButtonSkip yes

# Restart reloads the snow level.
call FinalGameOversnow.Restart
seconds 2
frames 3
expect scene GamePlaySnow
expect int Levelsnow 3

# The snow controller's restart reloads the snow level; its menu goes to
# the shared menu scene.
frames 2
call HudCameraScriptsnow.pauseFunction
call HudCameraScriptsnow.restart
expect time-scale 1
seconds 2
frames 3
expect scene GamePlaySnow
frames 1
expect field HudCameraScriptsnow.levelpref 3
call HudCameraScriptsnow.Menu
seconds 2
frames 3
expect scene Mainmenu
