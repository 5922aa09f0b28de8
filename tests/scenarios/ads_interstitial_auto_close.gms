# By default a full-screen ad closes by itself one frame after it opens, and
# the game stands still behind it.
load AdsTest
call AdsPluginScript.RequestInterstitial
frames 1
call AdsPluginScript.ShowInterstitial
frames 1
expect log "HandleInterstitialOpened event received"
expect ad interstitial showing
frames 1
expect log "HandleInterstitialClosed event received"
expect no-log "Interstitial is not ready yet"
expect ad interstitial loaded
