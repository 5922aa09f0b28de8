# lerpcamera turns on time since the application started, not since the
# scene loaded: entered 30 seconds after start, it shows `to` at once.
load EngineTest2
seconds 30
load RigShowcase
frames 1
expect field lerpcamera.to.euler 12,25,0
expect field lerpcamera.euler 12,25,0
# Its position is never touched.
expect field lerpcamera.position -6,6,-16
