# TestTrack has edges: a truck driven off the far end falls, and is put
# back on the track at rest, facing the course, and drives on from there.
# The grass beside the dirt is solid ground.
load TestTrack
frames 1
expect field TestTrackKeeper.returns 0
# The grass beside the dirt carries the truck: set down on it, it stays up
# (it would be below the fall height within two seconds otherwise).
set OffroadCarController.position 55,1.2,100
seconds 3
expect field TestTrackKeeper.returns 0
expect field OffroadCarController.speed < 0.05
# Near the far kerb, facing it.
set OffroadCarController.position 0,1.2,1215
seconds 1
expect field OffroadCarController.speed < 0.05
axis Vertical 1
seconds 10
expect log "TestTrack: OffroadTruck fell off the course and is back on the track"
expect field TestTrackKeeper.returns 1
axis Vertical 0
key-down 32
seconds 4
expect field OffroadCarController.speed < 0.5
key-up 32
# On its wheels on the dirt again: the throttle drives it.
axis Vertical 1
seconds 4
expect field OffroadCarController.speed > 5
expect field TestTrackKeeper.returns 1
