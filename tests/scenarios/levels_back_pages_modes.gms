# Back shows the interstitial and returns to the menu scene 2 s later; the
# page arrows swap the two pages; the night screen's mode hint does nothing
# on an install that never wrote it.
set-int GDPRShown 1
set-int GDPR_Terms 2
boot
frames 2
seconds 2.6
expect scene Mainmenu
load NightMod
frames 1
call Levelselection.rightbtn
expect active Levelselection.lvlBg no
expect active Levelselection.lvlBg1 yes
call Levelselection.rightbtn
expect active Levelselection.lvlBg1 yes
call Levelselection.leftbtn
expect active Levelselection.lvlBg yes
expect active Levelselection.lvlBg1 no
expect sound Levelselection 0

call Levelselection.modeselction
frames 10
expect scene NightMod
expect active Levelselection.loading no

# The snow start: 2 s, no click.
call Levelselection.snow
expect active Levelselection.loading yes
expect sound Levelselection 0
seconds 1.9
expect scene NightMod
seconds 0.2
expect scene GamePlayNight

load SnowMod
frames 1
call LevelselectionSnow.BackButton
expect ad interstitial showing
expect sound LevelselectionSnow 1
expect active LevelselectionSnow.loading yes
frames 2
expect log "HandleInterstitialClosed event received"
seconds 1.9
expect scene SnowMod
seconds 0.2
expect scene Mainmenu
