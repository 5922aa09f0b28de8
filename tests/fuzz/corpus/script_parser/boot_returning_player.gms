# A returning player who accepted the terms goes straight through: no
# dialog, acceptance before the ad manager's first frame, the splash at once.
set-int GDPRShown 1
set-int GDPR_Terms 2
boot
# The start-up step runs before the ad manager's first frame; its immediate
# load replaces the scene at the start of the next one.
frames 1
expect log "Accepted Terms of Service"
expect scene #0
frames 1
expect scene #1
expect field AdsPluginScript.userConsent yes
seconds 3
expect scene Mainmenu
