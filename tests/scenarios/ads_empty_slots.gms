# Operations on empty slots do nothing.
load AdsTest
set Rectangularad.active no
call AdsPluginScript.HideBanner
call AdsPluginScript.ShowBanner
call AdsPluginScript.ShowRectangleAd
call AdsPluginScript.HideRectangleAd
call AdsPluginScript.DestroyInterstitial
call AdsPluginScript.IsinterstitailaAvailable
call AdsPluginScript.IsRewardedAwailable
frames 2
expect ad banner none
expect ad rectangle none
expect ad interstitial none
expect ad rewarded none
expect no-log "HandleAdLoaded event received"
