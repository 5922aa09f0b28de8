# Events raised by hand reach the handlers like the network's own.
load AdsTest
ads auto-close off
call AdsPluginScript.RequestBannerTop
ads banner failed-to-load "Network error"
frames 1
expect log "HandleFailedToReceiveAd event received with message: Network error"
ads banner opened
ads banner closed
frames 1
expect log "HandleAdOpened event received"
expect log "HandleAdClosed event received"
ads rectangle failed-to-load "Request timed out"
frames 1
expect log "HandleFailedToReceiveAd event received with message: Request timed out"
call AdsPluginScript.RequestInterstitial
ads interstitial failed-to-load "Too many requests"
frames 1
expect log "HandleInterstitialFailedToLoad event received with message: Too many requests"
