# Every scene of the catalogue is in the build under its exact name.
boot
expect scene #0
load #1
expect scene #1
load Mainmenu
expect scene Mainmenu
load NightMod
expect scene NightMod
load SnowMod
expect scene SnowMod
load GamePlayNight
expect scene GamePlayNight
load GamePlaySnow
expect scene GamePlaySnow
load "Game Over"
expect scene "Game Over"
load "Game Over Snow"
expect scene "Game Over Snow"
load Game_Play
expect scene Game_Play
