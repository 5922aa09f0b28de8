# A player's No to personalised ads survives a restart: acceptance reads the
# stored answer instead of assuming yes, and requests carry "npa" "1".
set-int GDPRShown 1
set-int GDPR_Terms 2
set-int GDPR_Ads 1
boot
frames 1
expect log "Accepted Terms of Service"
expect field AdsPluginScript.userConsent no
frames 2
expect ad-extra npa 1
