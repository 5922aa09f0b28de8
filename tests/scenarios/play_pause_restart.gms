# Pause stops time and swaps the driving controls for the pause menu;
# restart from the pause menu puts the time scale back to 1 before its
# 2-second wait and reloads the same level; pause itself asks for no ad.
set-int Level 4
set-int Vehicle 1
load GamePlayNight
# No start countdown: the clock runs from the first frame.
set StartCountdown.duration 0
frames 2
click HudCameraScript.controls/5
expect time-scale 0
expect field HudCameraScript.isPause yes
expect active HudCameraScript.controls no
expect active HudCameraScript.pauseMenu yes
expect no-log "no AdsPluginScript to show an interstitial"
# The clock stops with the game.
frames 1
expect field LevelClock.elapsed > 0
set LevelClock.elapsed 1.5
frames 10
expect field LevelClock.elapsed 1.5
expect field HudCameraScript.mytime 1.5
# Restart from the pause menu.
click HudCameraScript.pauseMenu/3
expect log "no AdsPluginScript to show an interstitial"
expect time-scale 1
expect active HudCameraScript.Loading yes
seconds 1.9
expect scene GamePlayNight
expect field HudCameraScript.isPause yes
seconds 0.2
frames 2
expect field HudCameraScript.isPause no
expect active HudCameraScript.pauseMenu no
expect int Level 4
expect field HudCameraScript.levelpref 4
expect active HudCameraScript.levels[3].LevelNo yes

# The menu button from the pause menu: the same 2 seconds, then the menus.
click HudCameraScript.controls/5
click HudCameraScript.pauseMenu/4
expect time-scale 1
seconds 2.1
frames 2
expect scene Mainmenu
