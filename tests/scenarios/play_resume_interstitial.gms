# Resume asks the ad manager for an interstitial and returns to play; pause
# asks for none. The pause menu's InvokeEvents ticks on the controller's
# voice once per showing and once per hiding, beside the clicks.
set-int GDPRShown 1
set-int GDPR_Terms 2
boot
frames 3
expect scene #1
expect ad interstitial loaded
set-int Level 1
set-int Vehicle 1
load GamePlayNight
ads auto-close off
frames 2
# The two clicks of the set-up.
expect sound HudCameraScript 2
call HudCameraScript.pauseFunction
expect ad interstitial loaded
# Its click and the menu's tick.
expect sound HudCameraScript 4
call HudCameraScript.resumeFunction
expect ad interstitial showing
# No click, the tick of the hiding.
expect sound HudCameraScript 5
expect time-scale 1
expect active HudCameraScript.controls yes
expect active HudCameraScript.pauseMenu no
expect field HudCameraScript.isPause no
frames 1
expect log "HandleInterstitialOpened event received"
ads interstitial closed
frames 1
expect time-scale 1
# A second pause while paused changes nothing, so no tick.
call HudCameraScript.pauseFunction
expect sound HudCameraScript 7
call HudCameraScript.pauseFunction
expect sound HudCameraScript 8
call HudCameraScript.resumeFunction
expect sound HudCameraScript 9
