# The settings' VIDEO page: shadows, the render scale and the lighting change
# what the window hands its renderer at once, and are saved under keys of
# their own; the controller page rebinds by a press, marks a button bound
# twice, keeps the old one on B, refuses Start and resets to the defaults.
set-int GDPRShown 1
set-int GDPR_Terms 2
boot
frames 2
seconds 3
expect scene Mainmenu
click MainMenu.MainMenupanel/8
click SettingsScreen.panel/29
expect active SettingsScreen.videoPanel yes
expect text SettingsScreen.shadowsTxt ON
expect text SettingsScreen.scaleTxt "100 % (1920x1080)"
expect text SettingsScreen.lightingTxt FULL
# Headless no frame is timed.
expect text SettingsScreen.frameTimeTxt -
click SettingsScreen.videoPanel/3
expect text SettingsScreen.shadowsTxt OFF
expect int Video.ShadowsOff 1
click SettingsScreen.videoPanel/6
expect text SettingsScreen.scaleTxt "75 % (1440x810)"
expect int Video.RenderScale 75
click SettingsScreen.videoPanel/6
expect int Video.RenderScale 50
click SettingsScreen.videoPanel/6
expect int Video.RenderScale 100
expect text SettingsScreen.scaleTxt "100 % (1920x1080)"
click SettingsScreen.videoPanel/9
expect text SettingsScreen.lightingTxt FAST
expect int Video.FastLighting 1
click SettingsScreen.videoPanel/3
expect int Video.ShadowsOff 0
click SettingsScreen.videoPanel/13
expect active SettingsScreen.videoPanel no
expect active SettingsScreen.panel yes

# The controller's page, from the keys page.
call SettingsScreen.OpenKeys
call SettingsScreen.OpenPad
expect active SettingsScreen.padPanel yes
expect text SettingsScreen.padTxts[0] RT
expect text SettingsScreen.padTxts[2] A
expect text SettingsScreen.padNote ""
call SettingsScreen.RebindPad 2
expect text SettingsScreen.padTxts[2] "press a button"
expect text SettingsScreen.padNote "Press the new button for Handbrake (B keeps the old one)"
frames 1
key-down pad-lb
frames 1
key-up pad-lb
expect int Pad.Handbrake 336
expect text SettingsScreen.padTxts[2] LB
call SettingsScreen.RebindPad 4
frames 1
key-down pad-start
frames 1
key-up pad-start
expect field SettingsScreen.padListening 4
expect text SettingsScreen.padNote "START cannot be bound: it goes back or pauses"
key-down pad-lb
frames 1
key-up pad-lb
expect int Pad.Recover 336
expect text SettingsScreen.padTxts[2] "LB (also Recover)"
expect text SettingsScreen.padTxts[4] "LB (also Handbrake)"
expect text SettingsScreen.padNote "LB is bound twice"
call SettingsScreen.RebindPad 0
frames 1
key-down pad-b
frames 1
key-up pad-b
expect field SettingsScreen.padListening -1
expect missing Pad.Accelerate
expect active SettingsScreen.padPanel yes
call SettingsScreen.ResetPad
expect int Pad.Handbrake 0
expect int Pad.Recover 0
expect text SettingsScreen.padTxts[4] Y
expect text SettingsScreen.padNote ""
call SettingsScreen.RebindPad 7
expect log "SettingsScreen: there is no controller binding \"7\""
# Closing the settings closes its pages, so they open on the first page again.
call SettingsScreen.Close
expect active SettingsScreen.padPanel no
expect active SettingsScreen.keysPanel no

# The back key held over the settings is theirs: the menu under them asks
# nothing about quitting, not even while the press that closed them lasts;
# the next press on the menu asks again.
call SettingsScreen.Open
key-down escape
frames 2
expect active MainMenu.exitdialoge no
call SettingsScreen.Close
frames 2
expect active MainMenu.exitdialoge no
key-up escape
frames 1
key-down escape
frames 1
key-up escape
expect active MainMenu.exitdialoge yes
