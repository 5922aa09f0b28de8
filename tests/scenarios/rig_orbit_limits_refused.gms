# An orbit camera whose nearest distance lies beyond its farthest is refused
# when it starts: an error line, and the zoom keeps the usual 3 to 5.
load RigShowcase
set OffroadCameraController.MinDistance 8
set OffroadCameraController.MaxDistance 4
frames 1
expect log "OffroadCameraController: MinDistance 8 is above MaxDistance 4; the orbit keeps 3 to 5"
expect field OffroadCameraController.MinDistance 3
expect field OffroadCameraController.MaxDistance 5
axis "Mouse ScrollWheel" 10
frames 1
expect field OffroadCameraController.DistanceCam 3
