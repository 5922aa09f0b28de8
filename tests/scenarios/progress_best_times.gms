# Best times and medals: the results screen shows a completed run's time to
# the tenth, its medal and "New best" only when it is one; the level grid
# marks each finished level with a tick, its best time and its medal.
set-int Level 1
set-int UnlockedLevel 1
set-int Vehicle 1
load GamePlayNight
frames 2
# A slow first finish: no medal, but the first best.
set HudCameraScript.mytime 100.04
call HudCameraScript.LevelComplete
frames 2
expect scene "Game Over"
expect int BestTime1 100040
expect active RunSummary.runRow yes
expect text RunSummary.runTxt "1:40.0"
expect text RunSummary.medalTxt ""
expect active RunSummary.newBestTxt yes
expect active RunSummary.bestTxt no
expect text FinalGameOver.timeTxt " 100 Sec"

# Slower: no new best; the best is shown beside it.
call FinalGameOver.Restart
seconds 2.1
frames 2
set HudCameraScript.mytime 120
call HudCameraScript.LevelComplete
frames 2
expect int BestTime1 100040
expect text RunSummary.runTxt "2:00.0"
expect active RunSummary.newBestTxt no
expect active RunSummary.bestTxt yes
expect text RunSummary.bestTxt "Best 1:40.0"

# Fast enough for gold.
call FinalGameOver.Restart
seconds 2.1
frames 2
set HudCameraScript.mytime 5.58
call HudCameraScript.LevelComplete
frames 2
expect int BestTime1 5580
expect text RunSummary.runTxt "0:05.5"
expect text RunSummary.medalTxt GOLD
expect field RunSummary.medal 3
expect active RunSummary.newBestTxt yes

# A crash shows no run row, and changes no best.
call FinalGameOver.Restart
seconds 2.1
frames 2
call HudCameraScript.LevelFailed
frames 2
expect active RunSummary.runRow no
expect int BestTime1 5580

# The grid: level 1 finished, level 2 not.
load NightMod
frames 1
expect active LevelGridBadges.bestTimes[0] yes
expect text LevelGridBadges.bestTimes[0] "✓ 0:05.5"
expect text LevelGridBadges.medalMarks[0] GOLD
expect active LevelGridBadges.bestTimes[1] no
expect active LevelGridBadges.medalMarks[1] no
expect field LevelGridBadges.finished 1
# Snow keeps its own.
load SnowMod
frames 1
expect field LevelGridBadges.finished 0
expect active LevelGridBadges.bestTimes[0] no
