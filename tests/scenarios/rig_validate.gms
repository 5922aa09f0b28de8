# The rig's validation step, run from a script as an authoring tool would:
# each vehicle's rig is complete, so it reports nothing.
set-int Vehicle 1
load TestTrack
call SuspensionOffroadCar.Validate
expect no-log "SuspensionOffroadCar on*"
set-int Vehicle 6
load TestTrack
expect field SuspensionOffroadCar.Wheels 6
call SuspensionOffroadCar.Validate
expect no-log "SuspensionOffroadCar on*"
# A changed geometry value is applied and remembered as applied.
set SuspensionOffroadCar.SuspensionWidth 0.3
call SuspensionOffroadCar.Validate
expect field SuspensionOffroadCar._suspensionWidth 0.3
expect field SuspensionOffroadCar.otherElements.FrontRightAxle.local_position 0.3,0,0
