# The drive controller's fields are live: a lower MaxSpeed set from the
# script caps the truck's speed from then on.
load TestTrack
set OffroadCarController.MaxSpeed 5
expect field OffroadCarController.MaxSpeed 5
axis Vertical 1
seconds 15
expect field OffroadCarController.speed < 5
expect field OffroadCarController.speed > 4.5
# At the cap the motor has faded almost to nothing.
expect field OffroadCarController.Wheels[0].wheelCollider.motor_torque < 65
