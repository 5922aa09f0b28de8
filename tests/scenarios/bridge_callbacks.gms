# The bridge binds the utility class by name, and its callbacks log with the tag.
load AdsTest
frames 1
expect java com.kestrune.androidutilities.CallActivity.getInstance
expect java com.kestrune.androidutilities.CallActivity.setObjectName AndroidBridge
call AndroidDialogAndToastBinding.pressedPositive "Tag 002"
expect log "pressedPositive Tag 002"
call AndroidDialogAndToastBinding.pressedNegative "Tag 002"
expect log "pressedNegative Tag 002"
call AndroidDialogAndToastBinding.pressedNeutral "Tag 003"
expect log "pressedNeutral Tag 003"
