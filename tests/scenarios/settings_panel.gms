# The settings panel from the main menu and from the pause menu: the volume
# acts at once and is saved, the ghost switch is saved and read by the next
# level, and Privacy opens the consent dialog again, whose new answer the ad
# manager takes at once.
set-int GDPRShown 1
set-int GDPR_Terms 2
set-int GDPR_Ads 2
boot
frames 2
seconds 3
expect scene Mainmenu
expect field AdsPluginScript.userConsent yes
click MainMenu.MainMenupanel/8
expect active SettingsScreen.panel yes
expect text SettingsScreen.volumeTxt "100 %"
click SettingsScreen.panel/3
click SettingsScreen.panel/3
expect text SettingsScreen.volumeTxt "80 %"
expect int Audio.MasterVolume 80
click SettingsScreen.panel/5
expect int Audio.MasterVolume 90
expect text SettingsScreen.ghostTxt ON
click SettingsScreen.panel/8
expect int GhostOff 1
expect text SettingsScreen.ghostTxt OFF
# Privacy: the consent dialog again; a No reaches the ad requests at once.
click SettingsScreen.panel/9
frames 1
expect dialog "Privacy Settings"
consent close off
frames 1
expect int GDPR_Ads 1
expect field AdsPluginScript.userConsent no
call AdsPluginScript.RequestInterstitial
expect ad-extra npa 1
click SettingsScreen.panel/10
expect active SettingsScreen.panel no

# From the pause menu, over the paused level; the volume shown is the one
# in play.
set-int Level 1
set-int Vehicle 1
load GamePlayNight
frames 2
expect field GhostCar.loaded no
call HudCameraScript.pauseFunction
click HudCameraScript.pauseMenu/5
expect active SettingsScreen.panel yes
expect text SettingsScreen.volumeTxt "90 %"
expect text SettingsScreen.ghostTxt OFF
click SettingsScreen.panel/8
expect int GhostOff 0
click SettingsScreen.panel/10
expect active SettingsScreen.panel no
expect active HudCameraScript.pauseMenu yes
expect time-scale 0

# The default camera and the on-screen controls, saved and applied.
click HudCameraScript.pauseMenu/5
expect text SettingsScreen.cameraTxt 1
click SettingsScreen.panel/13
click SettingsScreen.panel/13
expect int DefaultCamera 3
expect text SettingsScreen.cameraTxt 3
expect text SettingsScreen.touchTxt AUTO
click SettingsScreen.panel/16
expect int TouchControls.Shown 1
expect text SettingsScreen.touchTxt ON
click SettingsScreen.panel/16
click SettingsScreen.panel/16
expect int TouchControls.Shown 0
click SettingsScreen.panel/10
call HudCameraScript.restart
seconds 2.1
frames 2
expect field CameraDefault.applied 3
expect field HudCameraScript.smoothFollowScript.distance 10
expect field HudCameraScript.smoothFollowScript.height 7
expect field HudCameraScript.cameraPosition 1
# The next press goes on from there, as the camera button always cycles.
call HudCameraScript.switchCameraFunction
expect field HudCameraScript.smoothFollowScript.distance 6.5

# Effects and engine volumes: saved, and what plays next is played at them.
call HudCameraScript.pauseFunction
click HudCameraScript.pauseMenu/5
expect text SettingsScreen.effectsTxt "100 %"
click SettingsScreen.panel/18
click SettingsScreen.panel/18
click SettingsScreen.panel/18
expect int Audio.EffectsVolume 70
expect text SettingsScreen.effectsTxt "70 %"
click SettingsScreen.panel/22
expect int Audio.EngineVolume 90
click SettingsScreen.panel/24
click SettingsScreen.panel/24
expect int Audio.EngineVolume 100
expect text SettingsScreen.engineTxt "100 %"

# The driving keys: rebound by pressing the new key, a key bound twice is
# marked on both rows, Escape keeps the old key, reset brings the defaults.
call SettingsScreen.OpenKeys
expect active SettingsScreen.keysPanel yes
expect text SettingsScreen.keyTxts[0] UP
expect text SettingsScreen.keyTxts[4] SPACE
expect text SettingsScreen.keysNote ""
call SettingsScreen.Rebind 4
expect text SettingsScreen.keyTxts[4] "press a key"
frames 1
key-down x
frames 1
key-up x
expect int Keys.Handbrake 120
expect text SettingsScreen.keyTxts[4] X
expect field SettingsScreen.listening -1
call SettingsScreen.Rebind 5
frames 1
key-down up
frames 1
key-up up
expect int Keys.Retry 273
expect text SettingsScreen.keyTxts[0] "UP (also Retry)"
expect text SettingsScreen.keyTxts[5] "UP (also Accelerate)"
expect text SettingsScreen.keysNote "UP is bound twice"
call SettingsScreen.Rebind 0
frames 1
key-down escape
frames 1
key-up escape
expect missing Keys.Accelerate
expect text SettingsScreen.keyTxts[0] "UP (also Retry)"
call SettingsScreen.ResetKeys
expect int Keys.Retry 0
expect int Keys.Handbrake 0
expect text SettingsScreen.keyTxts[5] BACKSPACE
expect text SettingsScreen.keysNote ""
call SettingsScreen.Rebind 9
expect log "SettingsScreen: there is no key binding *"
call SettingsScreen.CloseKeys
expect active SettingsScreen.keysPanel no

# The frame cap: the window's own until chosen, then 30, 60, 120 or none.
call SettingsScreen.Open
expect text SettingsScreen.framesTxt AUTO
click SettingsScreen.panel/27
expect int Video.FrameCap 30
expect text SettingsScreen.framesTxt 30
click SettingsScreen.panel/27
click SettingsScreen.panel/27
click SettingsScreen.panel/27
expect int Video.FrameCap -1
expect text SettingsScreen.framesTxt NONE
click SettingsScreen.panel/27
expect int Video.FrameCap 0
