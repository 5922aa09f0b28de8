# Quick retry: Backspace (the controller's X presses it too) restarts the level
# through the level controller's own restart, from play, from the results
# screen and from the wreck screen; one press starts one load.
set-int Level 3
set-int Vehicle 1
load GamePlayNight
frames 2
expect string LastGameplay GamePlayNight
key-down backspace
frames 1
key-up backspace
expect field QuickRetry.fired yes
expect log "no AdsPluginScript to show an interstitial"
expect active HudCameraScript.Loading yes
expect time-scale 1
seconds 1.9
expect scene GamePlayNight
seconds 0.2
frames 2
expect field QuickRetry.fired no
expect int Level 3
expect field HudCameraScript.levelpref 3

# From the pause menu too: restart sets the time scale back first.
call HudCameraScript.pauseFunction
expect time-scale 0
key-down backspace
frames 1
key-up backspace
expect time-scale 1
seconds 2.1
frames 2
expect field HudCameraScript.isPause no

# From the results screen: its own Restart, the same level again.
call HudCameraScript.LevelComplete
frames 2
expect scene "Game Over"
key-down backspace
frames 1
key-up backspace
expect active FinalGameOver.loading yes
seconds 2.1
frames 2
expect scene GamePlayNight
expect int Level 3

# From the wreck screen, which has no level controller: back into the level
# last started, with the same wait; its RETRY button does the same.
load Game_Play
frames 1
key-down backspace
frames 1
key-up backspace
expect active QuickRetry.loading yes
seconds 1.9
expect scene Game_Play
seconds 0.2
frames 2
expect scene GamePlayNight
load Game_Play
set-string LastGameplay GamePlaySnow
set-int Levelsnow 2
frames 1
call QuickRetry.RetryLastLevel
call QuickRetry.RetryLastLevel
seconds 2.1
frames 2
expect scene GamePlaySnow
expect field HudCameraScriptsnow.levelpref 2

# A hazard hit in the frame the level paused loads the wreck screen at time
# scale 0; its retry still gets back into the level, as restart does.
call HudCameraScriptsnow.pauseFunction
load Game_Play
frames 1
expect time-scale 0
call QuickRetry.RetryLastLevel
expect time-scale 1
seconds 2.1
frames 2
expect scene GamePlaySnow

# A wreck screen reached before any level started has nothing to retry.
set-string LastGameplay ""
load Game_Play
frames 1
key-down backspace
frames 1
key-up backspace
expect log "QuickRetry: no level was started to retry"
expect active QuickRetry.loading no
seconds 2.5
expect scene Game_Play
