# A script's keys drive as the window's keyboard does: Up held runs the
# Moor Truck along night level 1 to the finish with no axis set by hand,
# and Right turns the front wheels through the same keyboard layer.
set-int Level 1
set-int Vehicle 1
set-int UnlockedLevel 1
load GamePlayNight
# Past the 3-2-1-GO, which holds the truck on its brakes.
seconds 3.2
key-down up
seconds 0.5
expect field OffroadCarController#1.Wheels[0].wheelCollider.motor_torque > 0
seconds 3
expect field OffroadCarController#1.speed > 5
# Released, the truck coasts: no motor torque within a second.
key-up up
seconds 1
expect field OffroadCarController#1.Wheels[0].wheelCollider.motor_torque 0
expect field OffroadCarController#1.speed > 3
key-down w
seconds 30
expect scene "Game Over"
expect string GameOver LevelComplete
key-up w

load GamePlayNight
seconds 1
key-down right
seconds 0.4
expect field OffroadCarController#1.Wheels[0].wheelCollider.steer_angle > 5
key-up right
seconds 0.5
expect field OffroadCarController#1.Wheels[0].wheelCollider.steer_angle 0
key-down a
seconds 0.4
expect field OffroadCarController#1.Wheels[0].wheelCollider.steer_angle < -5
