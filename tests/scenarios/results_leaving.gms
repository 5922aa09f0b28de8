# Restart and main menu of the results screen, with the ad manager running:
# each leaves with an interstitial, hides the ad panel and shows the
# loading panel; restart plays the same level again two seconds later.
set-int GDPRShown 1
set-int GDPR_Terms 2
boot
frames 3
expect ad interstitial loaded
set-int Level 5
set-int Earning 150
set-string GameOver LevelComplete
load "Game Over"
# The ad panel's rectangle ad, at the bottom left while it is shown.
expect ad rectangle loading bottom-left
frames 1
expect ad rectangle showing bottom-left
time-scale 0.5
call FinalGameOver.Restart
expect sound FinalGameOver 1
expect active FinalGameOver.NativeAdCanvus no
expect ad rectangle none
expect active FinalGameOver.loading yes
expect time-scale 1
expect ad interstitial showing
frames 2
seconds 2
frames 2
expect scene GamePlayNight
expect int Level 5

load "Game Over"
frames 1
call FinalGameOver.mainMenu
expect sound FinalGameOver 0
expect ad interstitial showing
expect active FinalGameOver.NativeAdCanvus no
expect active FinalGameOver.loading yes
frames 2
seconds 1.8
expect scene "Game Over"
seconds 0.3
frames 2
expect scene Mainmenu
