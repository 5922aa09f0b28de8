# Play asks for the interstitial, clicks, shows the loading panel at once
# and swaps to the garage 3.5 s of game time later, all five changes made
# although the third hides the main menu's own object.
set-int GDPRShown 1
set-int GDPR_Terms 2
boot
frames 2
seconds 2.6
expect scene Mainmenu
frames 1
click MainMenu.MainMenupanel/3
expect ad interstitial showing
expect sound MainMenu 1
expect active MainMenu.Loading yes
frames 2
expect log "HandleInterstitialOpened event received"
expect log "HandleInterstitialClosed event received"
seconds 3.3
expect active MainMenu.Loading yes
expect active MainMenu.MainMenupanel yes
expect active MainMenu.VehicleSelction no
seconds 0.3
expect active MainMenu.VehicleSelction yes
expect active MainMenu.vehicleselectionscript yes
expect active MainMenu.mainmenuscript no
expect active MainMenu.MainMenupanel no
expect active MainMenu.Loading no
# With its own object hidden the back-key check has stopped.
key-down 27
frames 2
expect active MainMenu.exitdialoge no
key-up 27
