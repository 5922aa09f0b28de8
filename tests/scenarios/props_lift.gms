# The lift of PropsShowcase (at the origin, LiftHeight 2): a move takes the
# request's frame and the hundred after it, requests while it moves are
# dropped, and it moves while the game is paused.
load PropsShowcase
expect count Lift 1
frames 1
expect field Lift.position 0,0,0
expect field Lift.LiftHeight 2
expect field Lift.DownPosition 0,0,0
expect field Lift.UpPosition 0,2,0
expect field Lift.Lifting no
expect field Lift.IsUp no

# Lift Down on a lift that is down: nothing.
call Lift.LiftDown
expect field Lift.Lifting no

# The request's own frame writes the start; each frame after it 0.01 of the way.
call Lift.LiftUp
expect field Lift.Lifting yes
expect field Lift.IsUp yes
expect field Lift.position 0,0,0
frames 1
expect field Lift.position 0,0.02,0
frames 49
expect field Lift.position 0,1,0
# A second Lift Up and a Lift Down during the rise are both ignored.
call Lift.LiftUp
call Lift.LiftDown
expect field Lift.IsUp yes
frames 50
expect field Lift.position 0,2,0
expect field Lift.Lifting yes
frames 1
expect field Lift.Lifting no

# Paused, the lift still comes down in its hundred frames.
time-scale 0
call Lift.LiftDown
expect field Lift.IsUp no
frames 100
expect field Lift.Lifting yes
frames 1
expect field Lift.Lifting no
expect field Lift.position 0,0,0
