# ShowRewardedAd with nothing loaded shows the long toast, replaces the
# rewarded ad with a loading one and logs.
load AdsTest
frames 1
call AdsPluginScript.ShowRewardedAd
expect toast "Sorry! no Video is available Right Now Try again Later"
expect java com.kestrune.androidutilities.CallActivity.toastLong "Sorry! no Video is available Right Now Try again Later"
expect ad rewarded loading
expect log "Rewarded ad is not ready yet"
frames 1
expect ad rewarded loaded
