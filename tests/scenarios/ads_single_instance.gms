# A second ad manager, brought by a later load, removes itself; the first
# keeps its slots.
load AdsTest
expect count AdsPluginScript 1
call AdsPluginScript.RequestBannerTopRight
frames 1
expect ad banner showing top-right
load AdsTest
expect count AdsPluginScript 1
frames 2
expect count AdsPluginScript 1
expect ad banner showing top-right
# The bridge is kept beside the manager, and the new scene's copy went with
# the duplicate.
expect count AndroidDialogAndToastBinding 1
