# Initialisation reports each adapter and loads a first rewarded ad.
load AdsTest
call AdsPluginScript.InitializeMobileAds
expect ad rewarded loading
frames 1
expect log "Adapter: com.google.android.gms.ads.MobileAds is initialized."
expect log "Adapter: com.google.ads.mediation.sample.SampleAdapter not ready."
expect ad rewarded loaded
