# The splash's wait counts game time: paused, it never moves on.
time-scale 0
load #1
seconds 10
expect scene #1
time-scale 1
expect time-scale 1
seconds 2.4
expect scene #1
seconds 0.2
expect scene Mainmenu
expect time-scale 1
