# The tester's panel in the "TestPanel" scene: each immediate-mode button
# makes its bridge call with its exact texts, an empty icon name included.
platform android
load TestPanel
frames 2
click-gui "Short Toast"
frames 1
expect toast "Test Message"
expect java com.kestrune.androidutilities.CallActivity.toastShort "Test Message"
click-gui "Long Toast"
frames 1
expect java com.kestrune.androidutilities.CallActivity.toastLong "Test Message"
click-gui "Dialog Box With One Button"
frames 1
expect dialog "Test Title"
expect java com.kestrune.androidutilities.CallActivity.dialogBoxWithOneButton "Test Title" "Test Message" OK "" "Tag 001"
click-gui "Dialog Box With Two Buttons"
frames 1
expect java com.kestrune.androidutilities.CallActivity.dialogBoxWithTwoButtons "Test Title" "Test Message" Yes No test_dialog_icon "Tag 002"
click-gui "Dialog Box With Three Buttons"
frames 1
expect java com.kestrune.androidutilities.CallActivity.dialogBoxWithThreeButtons "Test Title" "Test Message" Yes No Neutral test_dialog_icon "Tag 003"
