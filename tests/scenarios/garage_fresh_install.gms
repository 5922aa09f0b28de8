# A fresh install's first garage visit: vehicle 1 owned and shown without
# lock or buy button, the other six locked; the arrows vanish at the ends;
# the price text keeps the scene's text until the first arrow press.
load Mainmenu
frames 1
call MainMenu.Play
seconds 3.6
expect active MainMenu.vehicleselectionscript yes
expect int Vehicle1 1
expect int texture 0
expect missing Vehicle2
expect text VehicleSelection.vehiclepricetxt 0$
expect active VehicleSelection.vehicleList[0] yes
expect active VehicleSelection.vehicles[0] yes
frames 1
expect text VehicleSelection.totalEarningTxt 0$
expect active VehicleSelection.lockedImage no
expect active VehicleSelection.buyBtn no
expect active VehicleSelection.leftButton no
expect active VehicleSelection.rightButton yes

# Shown, the cash reads " $ " and the balance; the frame's refresh then
# writes its own form.
set-int TotalEarning 350
set VehicleSelection.vehicleSelectionScript.active no
set VehicleSelection.vehicleSelectionScript.active yes
expect text VehicleSelection.totalEarningTxt " $ 350"
frames 1
expect text VehicleSelection.totalEarningTxt 350$

# The right arrow logs the index it leaves, with the softer click.
click VehicleSelection.rightButton
expect log "0"
expect sound VehicleSelection 1
expect field VehicleSelection.activeObjectIdx 1
expect active VehicleSelection.vehicleList[0] no
expect active VehicleSelection.vehicles[0] no
expect active VehicleSelection.vehicleList[1] yes
expect active VehicleSelection.vehicles[1] yes
expect text VehicleSelection.vehiclepricetxt 500$
frames 1
expect active VehicleSelection.lockedImage yes
expect active VehicleSelection.buyBtn yes
expect active VehicleSelection.leftButton yes
expect active VehicleSelection.rightButton yes

click VehicleSelection.rightButton
click VehicleSelection.rightButton
click VehicleSelection.rightButton
click VehicleSelection.rightButton
click VehicleSelection.rightButton
expect log "5"
expect field VehicleSelection.activeObjectIdx 6
expect text VehicleSelection.vehiclepricetxt 5000$
frames 1
expect active VehicleSelection.rightButton no
expect active VehicleSelection.leftButton yes
expect active VehicleSelection.lockedImage yes

# Past the ends the operations wrap round (the arrows are hidden there).
call VehicleSelection.RightFun
expect field VehicleSelection.activeObjectIdx 0
call VehicleSelection.LeftFun
expect field VehicleSelection.activeObjectIdx 6
expect active VehicleSelection.vehicles[6] yes
expect active VehicleSelection.vehicles[0] no
