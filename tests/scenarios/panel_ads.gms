# The developer's ad panel: its buttons reach the ad manager, and the feed
# shows the ad events as they arrive.
load AdsPanel
frames 1
expect text AdsPanel.eventFeed "Ad events appear here as they arrive."
click AdsPanel/0
frames 2
expect log "Adapter: *"
expect text AdsPanel.eventFeed "Adapter: *"
click AdsPanel/6
frames 2
expect ad banner loaded bottom-right
expect log "**************Baner Loaded*************"
click AdsPanel/9
frames 2
expect ad rectangle loaded top
click AdsPanel/13
frames 2
expect ad interstitial loaded
click AdsPanel/14
frames 3
expect log "HandleInterstitialOpened event received"
expect log "HandleInterstitialClosed event received"
click AdsPanel/17
frames 1
expect dialog "*"
