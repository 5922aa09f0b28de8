# The offer needs cash strictly above the charged price; the purchase
# charges the charged price (never the shown one) and marks the vehicle
# owned; a second Yes on an owned vehicle charges nothing.
load Mainmenu
frames 1
call MainMenu.Play
seconds 3.6
set VehicleSelection.Vehicle2Price 700
set VehicleSelection.vehicleprice[1] 999
click VehicleSelection.rightButton
expect text VehicleSelection.vehiclepricetxt 999$
frames 1
expect active VehicleSelection.buyBtn yes

# A balance equal to the charged price: not enough, although the purchase
# rule itself would accept it.
set-int TotalEarning 700
click VehicleSelection.buyBtn
expect sound VehicleSelection 2
expect active VehicleSelection.insuficientCash yes
expect active VehicleSelection.unlockDialog no
click VehicleSelection.insuficientCash/4
expect active VehicleSelection.insuficientCash no
expect int TotalEarning 700
expect missing Vehicle2

# One above it: the offer. No changes nothing.
set-int TotalEarning 701
frames 1
expect text VehicleSelection.totalEarningTxt 701$
click VehicleSelection.buyBtn
expect active VehicleSelection.unlockDialog yes
expect active VehicleSelection.insuficientCash no
click VehicleSelection.unlockDialog/5
expect active VehicleSelection.unlockDialog no
expect int TotalEarning 701
expect missing Vehicle2

# Yes: the charged 700 leaves, the vehicle is owned, the text takes the
# purchase's form until the next frame's refresh.
call VehicleSelection.NextBtnFun
expect active VehicleSelection.unlockDialog yes
click VehicleSelection.unlockDialog/4
expect int TotalEarning 1
expect int Vehicle2 1
expect active VehicleSelection.unlockDialog no
expect text VehicleSelection.totalEarningTxt " 1 $"
frames 1
expect text VehicleSelection.totalEarningTxt 1$
expect active VehicleSelection.lockedImage no
expect active VehicleSelection.buyBtn no

# A second Yes (a double tap, or a press queued before the dialog hid)
# must not charge again for a vehicle already owned.
set-int TotalEarning 800
call VehicleSelection.UnlockYesFun
expect int TotalEarning 800
expect int Vehicle2 1

# The purchase rule alone accepts a balance equal to the price.
call VehicleSelection.RightFun
set-int TotalEarning 1000
call VehicleSelection.unlockFunction
expect int TotalEarning 0
expect int Vehicle3 1

# An owned vehicle is never offered: Next goes on to the mode selection.
frames 1
call VehicleSelection.NextBtnFun
expect active VehicleSelection.loading yes
expect active VehicleSelection.unlockDialog no
seconds 3.6
expect int Vehicle 3
expect int texture 2
expect active VehicleSelection.LevelSelectionPanel yes
