# Each completed rewarded video pays 100 whatever the network reports,
# the balance written back after each; once the garage is hidden a reward
# pays nothing.
set-int GDPRShown 1
set-int GDPR_Terms 2
boot
frames 2
seconds 2.6
expect scene Mainmenu
frames 1
call MainMenu.Play
seconds 3.8
expect active MainMenu.vehicleselectionscript yes
# Each showing starts a fresh rewarded load.
set VehicleSelection.vehicleSelectionScript.active no
set VehicleSelection.vehicleSelectionScript.active yes
expect ad rewarded loading
frames 1
expect ad rewarded loaded

# The simulated network reports 10 coins.
click VehicleSelection.vehcicleselectionPanel/4
expect sound VehicleSelection 1
frames 3
expect log "HandleRewardedAdRewarded event received for 10 coins"
expect int TotalEarning 100
frames 1
expect text VehicleSelection.totalEarningTxt 100$
frames 1
click VehicleSelection.vehcicleselectionPanel/4
frames 3
expect int TotalEarning 200
# A reward of 250 reported by hand still pays 100.
ads rewarded earned 250 coins
frames 1
expect log "HandleRewardedAdRewarded event received for 250 coins"
expect int TotalEarning 300

# Skipped or failed videos pay nothing.
ads rewarded-outcome skip
click VehicleSelection.vehcicleselectionPanel/4
frames 3
expect log "HandleRewardedAdClosed event received"
expect int TotalEarning 300

# Back: the interstitial, then the main menu 3.5 s later; rewards stop.
click VehicleSelection.vehcicleselectionPanel/18
expect ad interstitial showing
frames 2
expect log "HandleInterstitialClosed event received"
seconds 3.6
expect active MainMenu.MainMenupanel yes
expect active MainMenu.mainmenuscript yes
expect active MainMenu.vehicleselectionscript no
expect active MainMenu.VehicleSelction no
ads rewarded earned 10 coins
frames 1
expect log "HandleRewardedAdRewarded event received for 10 coins"
expect int TotalEarning 300

# Shown again: it pays again, once per reward (one listener, not two).
call MainMenu.Play
seconds 3.8
ads rewarded earned 10 coins
frames 1
expect int TotalEarning 400
