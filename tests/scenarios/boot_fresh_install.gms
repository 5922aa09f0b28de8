# A fresh install: the terms dialog once, "GDPRShown" written while it is
# open, nothing moves until acceptance, then the splash at once and the
# main menu 2.5 s of game time after the splash's first frame.
boot
frames 1
expect dialog "Terms of Service"
expect int GDPRShown 1
expect missing GDPR_Terms
seconds 10
expect scene #0
expect ad interstitial none
expect ad rewarded none
expect no-log "Accepted Terms of Service"

consent accept-terms
expect int GDPR_Terms 2
expect log "Accepted Terms of Service"
expect field AdsPluginScript.userConsent yes
frames 1
expect scene #1
expect count AdsPluginScript 1
expect count AndroidDialogAndToastBinding 1
# The splash asked for the first interstitial and rewarded ad.
frames 1
expect ad interstitial loaded
expect ad rewarded loaded
seconds 2.3
expect scene #1
seconds 0.3
expect scene Mainmenu
expect count AdsPluginScript 1
