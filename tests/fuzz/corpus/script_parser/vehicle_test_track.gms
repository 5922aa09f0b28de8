# The development truck on TestTrack: the chase camera picks it up, full
# throttle drives every wheel, steering turns the front wheels only, the
# handbrake stops it and reverse input reverses from a standstill.
load TestTrack
expect scene TestTrack
expect int Vehicle 1
expect count OffroadCarController 1
expect count SmoothFollowCSharp 1
frames 1
expect field SmoothFollowCSharp.target OffroadTruck
expect field SmoothFollowCSharp.distance 6.5
expect field SmoothFollowCSharp.height 3.5
expect field OffroadCarController.Wheels 4
expect field OffroadCarController.Wheels[0].Steering yes
expect field OffroadCarController.Wheels[3].Steering no
expect field OffroadCarController.MaxSpeed 22

# Full throttle from rest (once it has settled on its springs): MotorPower
# on every wheel, no brakes.
seconds 1
expect field OffroadCarController.speed < 0.01
axis Vertical 1
frames 1
expect field OffroadCarController.Wheels[0].wheelCollider.motor_torque > 649
expect field OffroadCarController.Wheels[3].wheelCollider.motor_torque > 649
expect field OffroadCarController.Wheels[3].brakeTorq 0
seconds 20
expect field OffroadCarController.speed > 19
expect field OffroadCarController.speed < 22
expect field OffroadCarController.Wheels[1].wheelCollider.rpm > 400

# Steering: the front wheels turn, the rear ones never.
axis Horizontal -1
frames 1
expect field OffroadCarController.Wheels[0].wheelCollider.steer_angle -30
expect field OffroadCarController.Wheels[1].wheelCollider.steer_angle -30
expect field OffroadCarController.Wheels[2].wheelCollider.steer_angle 0
axis Horizontal 0
frames 1

# The handbrake stops the truck.
axis Vertical 0
key-down 32
seconds 4
expect field OffroadCarController.speed < 0.1
expect field OffroadCarController.Wheels[2].brakeTorq 2000
key-up 32

# From a standstill, reverse input drives backwards without braking.
axis Vertical -1
seconds 3
expect field OffroadCarController.Wheels[0].brakeTorq 0
expect field OffroadCarController.Wheels[0].wheelCollider.rpm < -20
expect field OffroadCarController.Wheels[0].wheelCollider.motor_torque < -300
expect field OffroadCarController.speed > 4
