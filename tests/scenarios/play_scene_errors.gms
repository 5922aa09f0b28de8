# A vehicle or level number outside the scene's lists, or a level with no
# template, is an error line naming what is missing; the level still runs
# and its menu button still leads back to the menus.
set-int Level 25
set-int Vehicle 9
load GamePlayNight
set StartCountdown.duration 0
frames 1
expect log "HudCameraScript: \"Vehicle\" is 9 but Cars holds 7 vehicles; no vehicle is shown"
expect log "HudCameraScript: \"Level\" is 25 but levels holds 20 records"
expect log "HudCameraScript: there is no level template \"Level25\"; the level has no course"
expect field HudCameraScript.LevelParent.children 0
frames 30
expect field HudCameraScript.mytime > 0.49
call HudCameraScript.ResetCar1
call HudCameraScript.switchCameraFunction
call HudCameraScript.pauseFunction
call HudCameraScript.Menu
expect time-scale 1
seconds 2.1
frames 2
expect scene Mainmenu

set-int Levelsnow 0
set-int Vehicle 0
load GamePlaySnow
frames 1
expect log "HudCameraScriptsnow: \"Vehicle\" is 0 but Cars holds 7 vehicles; no vehicle is shown"
expect log "HudCameraScriptsnow: \"Levelsnow\" is 0 but levels holds 20 records"
expect log "HudCameraScriptsnow: there is no level template \"Levelsnow0\"; the level has no course"
call HudCameraScriptsnow.LevelComplete
frames 2
expect scene "Game Over Snow"
