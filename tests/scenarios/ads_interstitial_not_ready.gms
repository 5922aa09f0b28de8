# With nothing loaded ShowInterstitial only writes its line and requests
# nothing; after a failed load it keeps doing so.
load AdsTest
frames 1
call AdsPluginScript.ShowInterstitial
expect log "Interstitial is not ready yet"
expect ad interstitial none
frames 2
expect ad interstitial none
ads fill off
call AdsPluginScript.RequestInterstitial
expect ad interstitial loading
frames 1
expect log "HandleInterstitialFailedToLoad event received with message: No fill."
expect ad interstitial none
call AdsPluginScript.ShowInterstitial
expect log "Interstitial is not ready yet"
frames 2
expect ad interstitial none
