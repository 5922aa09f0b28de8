# The three outcomes of a night level: each writes "Earning", "Time" and
# "GameOver" and loads "Game Over" at once, without a loading panel.
set-int Level 5
set-int Vehicle 1
load GamePlayNight
frames 2
set HudCameraScript.mytime 42.9
call HudCameraScript.LevelComplete
expect int Earning 150
expect int Time 42
expect string GameOver LevelComplete
expect field HudCameraScript.gameOver no
expect active HudCameraScript.Loading no
frames 2
expect scene "Game Over"

load GamePlayNight
frames 2
call HudCameraScript.LevelFailed
expect int Earning 0
expect int Time 0
expect string GameOver Crash
expect field HudCameraScript.gameOver yes
frames 2
expect scene "Game Over"

# TimeOver is private: the scene's level clock reaches it when the record's
# levelTime runs out. Without a start countdown the clock counts from the
# first frame, so the frames below count exactly.
load GamePlayNight
set StartCountdown.duration 0
set HudCameraScript.levels[4].levelTime 1.46
frames 2
expect field LevelClock.timeLimit 1.46
expect text LevelClock.clockText "0:00 / 0:01"
frames 59
expect text LevelClock.clockText "0:01 / 0:01"
# 87 frames of 1/60 s fall short of the limit, the 88th reaches it.
frames 26
expect scene GamePlayNight
expect field HudCameraScript.gameOver no
frames 1
expect string GameOver TimeUp
expect int Earning 0
expect int Time 0
expect field HudCameraScript.gameOver yes
frames 2
expect scene "Game Over"

# A levelTime of 0 is no limit: the clock runs on and only counts, from GO.
load GamePlayNight
set HudCameraScript.levels[4].levelTime 0
seconds 2.9
expect field HudCameraScript.mytime 0
seconds 4.3
expect scene GamePlayNight
expect field HudCameraScript.mytime > 3.9
expect text LevelClock.clockText "0:04"
# Finishing writes the clock's time.
call HudCameraScript.LevelComplete
expect int Time 4
