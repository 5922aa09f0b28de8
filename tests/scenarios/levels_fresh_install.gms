# First visit of each level selection on a fresh install: level 1 unlocked
# and the marker written; a locked level writes its number, loads nothing
# and shows the lock dialog.
load SnowMod
expect int UnlockedLevelsnow 1
expect string 1 20
expect missing UnlockedLevel
expect active LevelselectionSnow.levelButton[0]/0 no
expect active LevelselectionSnow.levelButton[1]/0 yes
click LevelselectionSnow.levelButton[2]
expect int Levelsnow 3
expect active LevelselectionSnow.lockDialog yes
frames 10
expect scene SnowMod

# The night screen writes the marker on its own first visit too.
set-string 1 unset
load NightMod
expect int UnlockedLevel 1
expect string 1 20
expect field Levelselection.levelNum 1
expect active Levelselection.levelButton[0]/0 no
expect active Levelselection.levelButton[1]/0 yes
expect active Levelselection.levelButton[19]/0 yes
frames 1
click Levelselection.levelButton[1]
expect sound Levelselection 1
expect log "2"
expect int Level 2
expect active Levelselection.lockDialog yes
expect active Levelselection.loading no
frames 10
expect scene NightMod
click Levelselection.lockDialog/4
expect active Levelselection.lockDialog no

# While the screen lives the choice stays: the 0.1 s start refuses level 2.
call Levelselection.nextButtonFunction
expect active Levelselection.lockDialog yes
expect active Levelselection.loading no
click Levelselection.lockDialog/4

# Shown again, the choice is back at 1 and the 0.1 s start takes it.
load NightMod
expect int UnlockedLevel 1
call Levelselection.nextButtonFunction
expect active Levelselection.loading yes
frames 6
expect scene NightMod
frames 3
expect scene GamePlayNight
# It starts levelNum without writing "Level"; only the level buttons do.
expect int Level 2

