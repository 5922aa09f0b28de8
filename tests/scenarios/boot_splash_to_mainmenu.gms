# The splash loads "Mainmenu" 2.5 s of game time after its first frame.
load #1
expect scene #1
expect count splash 1
frames 1
seconds 2.4
expect scene #1
seconds 0.2
expect scene Mainmenu
expect count splash 0
