# The imprintable snow of PropsShowcase: with Refill on the manager keeps
# running, pays its refill a step at a time, and finds its camera and its
# ground.
load PropsShowcase
expect count ImprintManager 1
frames 1
expect field ImprintManager.Refill yes
expect field ImprintManager.RefillSpeed 0.1
expect field ImprintManager.RenderSize_X 64
expect no-log "Snow Patch need a Camera !"
expect no-log "Snow Patch need a MeshRenderer !"
expect no-log "Snow Patch need to use the 'Custom/ImprintableGround' shader !"
# 0.1 a second at 60 frames a second: a step is paid on every third frame.
frames 2
expect field ImprintManager.Refilled < 0.00491
seconds 1
expect field ImprintManager.Refilled < 0.00491
