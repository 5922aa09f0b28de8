# The consent dialog's toggle decides userConsent and the next request's
# "npa"; a dialog opened before a scene change still applies when closed.
set-int GDPRShown 1
set-int GDPR_Terms 2
boot
frames 2
expect field AdsPluginScript.userConsent yes
call AdsPluginScript.RequestInterstitial
expect ad-extra npa 0

call AdsPluginScript.ShowPrivacyDialog
frames 1
expect dialog "Privacy Settings"
consent close off
frames 1
expect int GDPR_Ads 1
expect field AdsPluginScript.userConsent no
call AdsPluginScript.RequestInterstitial
expect ad-extra npa 1

# Open it on the splash, change scene, close it on the main menu.
call AdsPluginScript.ShowPrivacyDialog
frames 1
seconds 3
expect scene Mainmenu
expect dialog "Privacy Settings"
consent close on
frames 1
expect int GDPR_Ads 2
expect field AdsPluginScript.userConsent yes
call AdsPluginScript.RequestBannerTopRight
expect ad-extra npa 0
