# On a device the bridge is bound as on the desktop.
platform android
load AdsTest
frames 1
expect java com.kestrune.androidutilities.CallActivity.setObjectName AndroidBridge
call AndroidDialogAndToastBinding.toastLong "On a phone"
expect toast "On a phone"
