# A crash, a time out, the skipped-level dialog and an unknown outcome on
# the night results screen. After a crash the NEXT button is not offered
# (it sits on the completion panel); the operation itself goes on to the
# next level whatever "UnlockedLevel" says.
set-int Level 7
set-int UnlockedLevel 7
set-int TotalEarning 500
set-int Earning 0
set-int Time 0
set-string GameOver Crash
load "Game Over"
frames 1
expect active FinalGameOver.crash yes
expect active FinalGameOver.levelComplete no
expect active FinalGameOver.timeUp no
expect text FinalGameOver.timeTxt " 0 Sec"
expect text FinalGameOver.earningTxt " $ 0"
expect int TotalEarning 500
expect int UnlockedLevel 7
expect int Level 7
expect active FinalGameOver.NextButtonSkip yes
call FinalGameOver.Next
expect int Level 8
expect int UnlockedLevel 7
expect active FinalGameOver.loading yes
expect active FinalGameOver.NativeAdCanvus no
expect sound FinalGameOver 1
frames 2
expect scene GamePlayNight
frames 1
expect field HudCameraScript.levelpref 8

set-string GameOver TimeUp
load "Game Over"
frames 1
expect active FinalGameOver.timeUp yes
expect active FinalGameOver.crash no
expect active FinalGameOver.levelComplete no

# No operation writes "LevelSkipped", but the screen answers it below the
# last level: the dialog, its text, one more unlocked level.
set-string GameOver LevelSkipped
set-int Level 4
set-int UnlockedLevel 4
load "Game Over"
frames 1
expect active FinalGameOver.levelSkippedDialog yes
expect text FinalGameOver.skippedLevelText "You Have Skip Level No 4"
expect int UnlockedLevel 5
expect active FinalGameOver.levelComplete no
click FinalGameOver.levelSkippedDialog/2
expect active FinalGameOver.levelSkippedDialog no
set-int Level 20
load "Game Over"
frames 1
expect active FinalGameOver.levelSkippedDialog no
expect int UnlockedLevel 5

# The whole string is compared: no panel for anything else.
set-string GameOver levelcomplete
set-int Level 3
load "Game Over"
frames 1
expect active FinalGameOver.levelComplete no
expect active FinalGameOver.crash no
expect active FinalGameOver.timeUp no
expect active FinalGameOver.dialog no
