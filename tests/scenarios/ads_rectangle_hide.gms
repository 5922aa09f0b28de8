# Hiding a Rectangularad before its ad loaded destroys the pending ad;
# showing it again requests a new one.
load AdsTest
expect ad rectangle loading bottom-left
set Rectangularad.active no
expect ad rectangle none
frames 2
expect no-log "HandleAdLoaded event received"
expect ad rectangle none
set Rectangularad.active yes
expect ad rectangle loading bottom-left
frames 1
expect log "HandleAdLoaded event received"
expect ad rectangle showing bottom-left
# The banner slot is a different one.
call AdsPluginScript.RequestBannerTopRight
frames 1
expect ad banner showing top-right
expect ad rectangle showing bottom-left
