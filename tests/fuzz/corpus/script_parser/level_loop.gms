set-int GDPRShown 1
set-int GDPR_Terms 2
set-int RateUs 1
set-int Vehicle 1
set-int UnlockedLevel 20
set-int Level 1
boot
frames 3
load GamePlayNight
frames 2
expect scene GamePlayNight
call HudCameraScript.LevelComplete
expect string GameOver LevelComplete
frames 2
expect scene "Game Over"
frames 1
call FinalGameOver.Next
expect ad interstitial showing
frames 3
expect scene GamePlayNight
expect int Level 2
expect field HudCameraScript.levelpref 2
