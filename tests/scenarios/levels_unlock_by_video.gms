# "Unlock next level" plays a rewarded video: only a video watched to its
# reward unlocks, one level a video; a skipped one unlocks nothing.
set-int GDPRShown 1
set-int GDPR_Terms 2
boot
frames 2
seconds 2.6
expect scene Mainmenu
load NightMod
frames 2
expect int UnlockedLevel 1
expect ad rewarded loaded
call Levelselection.showAd
expect sound Levelselection 1
frames 3
expect log "HandleRewardedAdRewarded event received for 10 coins"
expect int UnlockedLevel 2
expect active Levelselection.levelButton[1]/0 no
expect active Levelselection.levelButton[2]/0 yes
ads rewarded-outcome skip
call Levelselection.showAd
frames 3
expect log "HandleRewardedAdClosed event received"
expect int UnlockedLevel 2
# Once the night screen is gone its rewards stop: a reward earned on the
# snow screen unlocks a snow level only.
load SnowMod
frames 2
ads rewarded earned 10 coins
frames 1
expect int UnlockedLevelsnow 2
expect int UnlockedLevel 2
call LevelselectionSnow.showAd
frames 3
expect int UnlockedLevelsnow 3
expect int UnlockedLevel 2
