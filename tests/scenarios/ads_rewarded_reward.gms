# A watched rewarded ad earns 10 coins before it closes, and is replaced.
load AdsTest
call AdsPluginScript.CreateAndLoadRewardedAd
frames 1
expect log "HandleRewardedAdLoaded event received"
call AdsPluginScript.ShowRewardedAd
expect ad rewarded showing
frames 2
expect log "HandleRewardedAdOpening event received"
expect log "HandleRewardedAdRewarded event received for 10 coins"
expect log "HandleRewardedAdClosed event received"
expect log "HandleRewardedAdLoaded event received"
expect ad rewarded loaded

# Skipped: no reward, and a fresh ad all the same.
ads rewarded-outcome skip
call AdsPluginScript.ShowRewardedAd
frames 2
expect log "HandleRewardedAdClosed event received"
expect no-log "HandleRewardedAdRewarded event received for 10 coins"

# A show the network cannot present.
frames 1
ads rewarded-outcome fail-show
call AdsPluginScript.ShowRewardedAd
frames 1
expect log "HandleRewardedAdFailedToShow event received with message: *"
expect ad rewarded loading
frames 1
expect ad rewarded loaded

# A reward of two and a half prints as 2.5.
ads auto-close off
call AdsPluginScript.ShowRewardedAd
frames 1
ads rewarded earned 2.5 coins
frames 1
expect log "HandleRewardedAdRewarded event received for 2.5 coins"
ads rewarded closed
frames 1
expect log "HandleRewardedAdClosed event received"
