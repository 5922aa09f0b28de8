# Every request applies the child-directed tag again and carries "npa" from
# the consent flag: "1" without consent, "0" with it.
load AdsTest
frames 1
call AdsPluginScript.HideRectangleAd
call AdsPluginScript.RequestInterstitial
expect child-directed yes
expect ad-extra npa 1
set AdsPluginScript.userConsent yes
call AdsPluginScript.CreateAndLoadRewardedAd
expect ad-extra npa 0
call AdsPluginScript.RequestBannerBottom
expect ad-extra npa 0
set AdsPluginScript.userConsent no
call AdsPluginScript.RequestRectangle top
expect ad-extra npa 1
expect ad rectangle loading top
