# VehiclePortrait shows the garage's chosen vehicle, and the first when the
# choice is out of range.
set-int Vehicle 7
load VehiclePortrait
expect count OffroadCarController 1
expect field SuspensionOffroadCar.Wheels 6
seconds 1
expect field OffroadCarController.speed < 0.05
load VehiclePortrait
set-int Vehicle 9
load VehiclePortrait
expect field OffroadCarController.Wheels 4
expect field SuspensionOffroadCar.CarBody CarBody
