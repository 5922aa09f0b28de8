# The whole menu flow: Play, Next on the owned first vehicle, then the
# mode selection's Back and both modes, each reaching its level selection
# and its gameplay scene.
load Mainmenu
frames 1
call MainMenu.Play
seconds 3.6
call VehicleSelection.NextBtnFun
expect active VehicleSelection.loading yes
expect active VehicleSelection.vehicles[0] no
expect active VehicleSelection.vehicleList[0] no
seconds 3.4
expect missing Vehicle
seconds 0.2
expect int Vehicle 1
expect active ModSclection.ModSelectionPanel yes
expect active ModSclection.ModSelectionScript yes
expect active VehicleSelection.vehcicleselectionPanel no
expect active VehicleSelection.vehicleSelectionScript no
expect active VehicleSelection.loading no

# Back: 2 s later the garage again, this screen and its loading panel hidden.
click ModSclection.ModSelectionPanel/3
expect sound ModSclection 1
expect active ModSclection.Loading yes
seconds 1.9
expect active ModSclection.ModSelectionPanel yes
seconds 0.2
expect active ModSclection.VehicelSelctionPanel yes
expect active ModSclection.VehicelSelctionScript yes
expect active ModSclection.ModSelectionPanel no
expect active ModSclection.ModSelectionScript no
expect active ModSclection.Loading no
expect active VehicleSelection.vehicles[0] yes

# Night: the loading panel at once, "NightMod" 2 s later.
call VehicleSelection.NextBtnFun
seconds 3.6
click ModSclection.ModSelectionPanel/1
expect active ModSclection.Loading yes
seconds 1.9
expect scene Mainmenu
seconds 0.2
expect scene NightMod
expect count Levelselection 1
click Levelselection.levelButton[0]
expect log "1"
expect int Level 1
expect active Levelselection.loading yes
frames 3
expect scene GamePlayNight

# Snow: the same with "SnowMod" and "GamePlaySnow".
load Mainmenu
frames 1
call MainMenu.Play
seconds 3.6
call VehicleSelection.NextBtnFun
seconds 3.6
click ModSclection.ModSelectionPanel/2
seconds 2.1
expect scene SnowMod
expect count LevelselectionSnow 1
click LevelselectionSnow.levelButton[0]
expect int Levelsnow 1
frames 3
expect scene GamePlaySnow
