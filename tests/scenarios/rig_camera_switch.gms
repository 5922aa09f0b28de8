# The camera-switch button: Point1, Point2, Point3, then nothing more; Free
# comes back only through SetFreeCamera.
load RigShowcase
frames 1
call OffroadCameraController.CameraSwitch
expect field OffroadCameraController.camType Point1
call OffroadCameraController.CameraSwitch
expect field OffroadCameraController.camType Point2
call OffroadCameraController.CameraSwitch
expect field OffroadCameraController.camType Point3
expect field OffroadCameraController.cameracheck 4
call OffroadCameraController.CameraSwitch
expect field OffroadCameraController.camType Point3
expect field OffroadCameraController.camType 4
expect field OffroadCameraController.cameracheck 4
call OffroadCameraController.SetFreeCamera
expect field OffroadCameraController.camType Free
call OffroadCameraController.CameraSwitch
expect field OffroadCameraController.camType Free
# A counter set back by hand starts over at Free.
set OffroadCameraController.cameracheck 0
call OffroadCameraController.CameraSwitch
expect field OffroadCameraController.camType Free
expect field OffroadCameraController.cameracheck 1
set OffroadCameraController.cameracheck -3
call OffroadCameraController.CameraSwitch
expect field OffroadCameraController.cameracheck -3
expect field OffroadCameraController.camType Free
