# "UnlockedLevel" 21 (level 20 finished at the frontier): every lock mark
# hidden and every level starts. The unlock (what a watched video pays
# for) raises the key by one per use with no upper limit.
set-int UnlockedLevel 21
load NightMod
expect int UnlockedLevel 21
expect missing 1
expect active Levelselection.levelButton[0]/0 no
expect active Levelselection.levelButton[19]/0 no
frames 1
call Levelselection.unlocklevelbutton
expect int UnlockedLevel 22
expect int unlockleveladd 1
expect field Levelselection.unlockLevelNum 22
call Levelselection.rightbtn
expect active Levelselection.lvlBg no
expect active Levelselection.lvlBg1 yes
click Levelselection.levelButton[19]
expect int Level 20
expect active Levelselection.lockDialog no
frames 3
expect scene GamePlayNight

# From the first unlocked level, one use reveals the next level at once.
load SnowMod
frames 1
expect active LevelselectionSnow.levelButton[1]/0 yes
call LevelselectionSnow.unlocklevelbutton
expect sound LevelselectionSnow 1
expect int UnlockedLevelsnow 2
expect int unlockleveladdsnow 1
expect active LevelselectionSnow.levelButton[1]/0 no
expect active LevelselectionSnow.levelButton[2]/0 yes
