# A walker lifted into the air: with no key held it has no horizontal speed
# and goes on falling under gravity (25 physics steps in half a second);
# walking while it falls keeps the fall.
load RigShowcase
seconds 1
set StickManController.position 0,30,9
seconds 0.5
expect field StickManController.Animation.Speed 0
expect field StickManController.Physic.velocity 0,-4.905,0
key-down 105
seconds 0.5
# 10 forward and 9.81 down: 14.0085 in all.
expect field StickManController.Physic.speed > 14.0
expect field StickManController.Physic.speed < 14.02
key-up 105
