# The night results screen pays before its first frame and unlocks the next
# level only when the finished one was the highest unlocked.
set-int Level 2
set-int UnlockedLevel 2
set-int TotalEarning 300
set-int Earning 150
set-int Time 37
set-string GameOver LevelComplete
load "Game Over"
expect count FinalGameOver 1
expect active FinalGameOver.levelComplete no
frames 1
expect int TotalEarning 450
expect field FinalGameOver.totalEarning 450
expect int UnlockedLevel 3
expect active FinalGameOver.levelComplete yes
expect active FinalGameOver.crash no
expect active FinalGameOver.timeUp no
expect active FinalGameOver.dialog no
expect active FinalGameOver.levelSkippedDialog no
expect active FinalGameOver.NextButtonSkip yes
expect text FinalGameOver.earningTxt " $ 150"
expect text FinalGameOver.timeTxt " 37 Sec"
expect missing Rateus
expect int Level 2
# Staying on the screen pays nothing more.
frames 30
expect int TotalEarning 450

# Below the frontier: paid again, nothing unlocked.
set-int Level 1
set-int UnlockedLevel 5
load "Game Over"
frames 1
expect int TotalEarning 600
expect int UnlockedLevel 5
expect active FinalGameOver.levelComplete yes

# Level 20 at the frontier: there is no upper limit, and no next level.
set-int Level 20
set-int UnlockedLevel 20
load "Game Over"
expect active FinalGameOver.NextButtonSkip no
frames 1
expect int UnlockedLevel 21
expect int TotalEarning 750
# Next anyway: the click, the interstitial, the ad panel hidden, and no more.
call FinalGameOver.Next
expect sound FinalGameOver 1
expect log "no AdsPluginScript to show an interstitial"
expect active FinalGameOver.NativeAdCanvus no
expect active FinalGameOver.loading no
frames 5
expect int Level 20
expect scene "Game Over"
