# The start: 3-2-1-GO holds the vehicle on its brakes and the clock at 0,
# whatever the keys say; at GO both go, and "GO!" leaves the screen a
# second later.
set-int Level 1
set-int Vehicle 1
load GamePlayNight
axis Vertical 1
frames 1
expect text StartCountdown.countText 3
expect active StartCountdown.countText yes
seconds 1
expect text StartCountdown.countText 2
seconds 1.5
expect text StartCountdown.countText 1
expect field LevelClock.elapsed 0
expect field HudCameraScript.target.speed < 0.3
expect sound StartCountdown 3
seconds 0.6
expect text StartCountdown.countText GO!
expect sound StartCountdown 4
expect field LevelClock.elapsed > 0
expect field LevelClock.elapsed < 0.6
seconds 1.5
expect active StartCountdown.countText no
expect field HudCameraScript.target.speed > 3

# The guidance on the straight of level 1: moving, a little way along, the
# chevron straight ahead at the first checkpoint still 15 m or more away.
expect field CourseGuide.speedKmh > 10
expect field CourseGuide.progress > 0.01
expect field CourseGuide.progress < 0.2
expect field CourseGuide.nextCheckpoint 1
expect field CourseGuide.pointerAngle > -5
expect field CourseGuide.pointerAngle < 5

# The last 10 s of a 60 s limit: a tick as each second is reached.
axis Vertical 0
set LevelClock.timeLimit 60
set LevelClock.elapsed 49.8
seconds 0.1
expect sound LevelClock 0
seconds 0.2
expect sound LevelClock 1
seconds 1
expect sound LevelClock 2
seconds 8.5
expect sound LevelClock 10
expect scene GamePlayNight
seconds 0.5
expect string GameOver TimeUp
