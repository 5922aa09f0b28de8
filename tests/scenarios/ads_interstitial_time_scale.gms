# An interstitial puts back the time scale it saw when it opened.
load AdsTest
ads auto-close off
call AdsPluginScript.RequestInterstitial
frames 1
expect ad interstitial loaded

# Opened at 0; set to 1 while it is up; 0 comes back.
time-scale 0
call AdsPluginScript.ShowInterstitial
expect ad interstitial showing
frames 1
expect log "HandleInterstitialOpened event received"
expect field AdsPluginScript.currentTimeScale 0
time-scale 1
frames 3
expect ad interstitial showing
ads interstitial closed
frames 1
expect log "HandleInterstitialClosed event received"
expect time-scale 0
expect log "HandleInterstitialLoaded event received"

# A caller that sets 1 after asking for the show, before the opening event,
# gets 1 back.
call AdsPluginScript.ShowInterstitial
time-scale 1
frames 1
expect field AdsPluginScript.currentTimeScale 1
time-scale 0.25
ads interstitial closed
frames 1
expect time-scale 1
