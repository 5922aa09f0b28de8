# The walker in RigShowcase: I, K, J, L walk and turn it there (the arrows
# drive the chosen vehicle), right shift slows it.
load RigShowcase
expect count StickManController 1
expect field StickManController.Forward 105
expect field StickManController.Slow 303
expect field StickManController.MoveSpeed 10
seconds 1
# Standing level on the ground, still.
expect field StickManController.Animation.Speed 0
expect field StickManController.Physic.speed < 0.01

# Slow and forward: a third of the speed, facing +z.
key-down 303
key-down 105
frames 1
expect field StickManController.Animation.Speed 3.33333
expect field StickManController.Physic.speed 3.33333
seconds 1
expect field StickManController.Physic.speed 3.33333
key-up 303
frames 1
expect field StickManController.Animation.Speed 10
expect field StickManController.Physic.speed 10

# Backward: a negative speed for the animation.
key-up 105
key-down 107
frames 1
expect field StickManController.Animation.Speed -10
expect field StickManController.Physic.speed 10
key-down 303
frames 1
expect field StickManController.Animation.Speed -3.33333
key-up 303
# Forward wins over backward.
key-down 105
frames 1
expect field StickManController.Animation.Speed 10
# Released: it stops at once (what is left is the springing of its soles).
key-up 105
key-up 107
frames 1
expect field StickManController.Animation.Speed 0
expect field StickManController.Physic.speed < 0.05
