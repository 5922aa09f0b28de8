# The shaking platform of PropsShowcase (at 5,0,0; ShakingSpeed 1,
# ShakingHeight 1, PhaseOffset 0.5): it starts half-way and rising, turns at
# the top, and after a stop glides down to rest and stays.
load PropsShowcase
frame-dt 0.02
frames 10
expect field ShakingPlatform.position 5,0,0
expect field ShakingPlatform.Shaking no

call ShakingPlatform.StartShaking
frames 1
expect field ShakingPlatform.UpPos 5,1,0
expect field ShakingPlatform.GoingUp yes
expect field ShakingPlatform.t > 0.5
expect field ShakingPlatform.position 5,0.52,0
frames 31
expect field ShakingPlatform.GoingUp no
expect field ShakingPlatform.t < 0.95
expect field ShakingPlatform.t > 0.85

call ShakingPlatform.StopShaking
expect field ShakingPlatform.Shaking no
seconds 1.5
expect field ShakingPlatform.t 0
expect field ShakingPlatform.position 5,0,0
seconds 1
expect field ShakingPlatform.position 5,0,0
