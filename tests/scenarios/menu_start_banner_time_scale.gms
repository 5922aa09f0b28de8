# The menu scene starts with the screen kept awake, a top-right banner and
# normal time, whatever the time scale it arrived with.
set-int GDPRShown 1
set-int GDPR_Terms 2
boot
frames 2
seconds 2.6
expect scene Mainmenu
frames 1
expect log "**************Baner Loaded*************"
expect ad banner loaded top-right
expect time-scale 1
expect active MainMenu.MainMenupanel yes
expect active MainMenu.VehicleSelction no
expect active MainMenu.exitdialoge no

# A level left while paused arrives at time scale 0: the menu's first
# frame puts it back before anything waits on game time.
time-scale 0
load Mainmenu
expect time-scale 0
frames 1
expect time-scale 1
