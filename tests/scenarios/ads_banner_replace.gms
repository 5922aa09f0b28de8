# A banner request at a new position leaves exactly one banner, there.
load AdsTest
call AdsPluginScript.RequestBannerTop
expect log "**************Baner Loaded*************"
expect ad banner loading top
frames 1
expect log "HandleAdLoaded event received"
expect ad banner showing top
call AdsPluginScript.RequestBannerBottomLeft
expect ad banner loading bottom-left
frames 1
expect ad banner showing bottom-left
# Hidden, it is still the one loaded banner.
call AdsPluginScript.HideBanner
expect ad banner loaded bottom-left
call AdsPluginScript.ShowBanner
expect ad banner showing bottom-left
