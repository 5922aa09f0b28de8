# Put back beyond a pressure plate it never drove over, the truck still
# finds the lift that plate raises up: night level 6's plate lies before
# its checkpoint 8, the lift's pit after checkpoint 10.
set-int Level 6
set-int Vehicle 1
set-int UnlockedLevel 6
load GamePlayNight
seconds 3.2
set LevelClock.timeLimit 120
# Onto checkpoint 10, the last before the pit, without touching the plate.
set HudCameraScript.target.position 28.09,0.6,182.65
seconds 0.5
expect field VehicleRecovery.lastCheckpoint 9
expect field PressurePlate.Presses 0
# Off the side: it drops below the course and is put back at checkpoint 10.
set HudCameraScript.target.position 60,1,182.65
seconds 3
expect field VehicleRecovery.recoveries 1
expect field PressurePlate.Presses 1
expect field Lift.IsUp 1
# Over the raised lift and on to the checkpoint beyond the pit.
key-down up
seconds 5
key-up up
expect field VehicleRecovery.recoveries 1
expect field VehicleRecovery.lastCheckpoint > 9
expect scene GamePlayNight
