# The bridge's dialogs and toasts reach the Android side with their strings
# unchanged, an empty icon name included.
load AdsTest
frames 1
click AndroidDialogAndToastBinding/0
expect java com.kestrune.androidutilities.CallActivity.dialogBoxWithOneButton "Test Title" "Test Message" OK "" "Tag 001"
expect dialog "Test Title"
click AndroidDialogAndToastBinding/1
expect java com.kestrune.androidutilities.CallActivity.dialogBoxWithTwoButtons "Test Title" "Test Message" Yes No test_dialog_icon "Tag 002"
click AndroidDialogAndToastBinding/2
expect java com.kestrune.androidutilities.CallActivity.dialogBoxWithThreeButtons "Test Title" "Test Message" Yes No Neutral test_dialog_icon "Tag 003"
click AndroidDialogAndToastBinding/3
expect toast "Test Message"
expect java com.kestrune.androidutilities.CallActivity.toastShort "Test Message"
click AndroidDialogAndToastBinding/4
expect java com.kestrune.androidutilities.CallActivity.toastLong "Test Message"
