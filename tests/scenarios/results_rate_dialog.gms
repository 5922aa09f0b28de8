# The rate dialog comes with completions of levels 3, 6, ... while "RateUs"
# is 0, and writes "Rateus"; later only closes it, rate now opens the store
# page and ends the offers.
set-int Earning 150
set-string GameOver LevelComplete
set-int UnlockedLevel 10
set-int Level 3
load "Game Over"
frames 1
expect active FinalGameOver.dialog yes
expect active FinalGameOver.levelComplete yes
expect int Rateus 1
click FinalGameOver.dialog/4
expect active FinalGameOver.dialog no
expect missing RateUs
expect sound FinalGameOver 0

set-int Level 4
load "Game Over"
frames 1
expect active FinalGameOver.dialog no

set-int Level 6
load "Game Over"
frames 1
expect active FinalGameOver.dialog yes
click FinalGameOver.dialog/3
expect active FinalGameOver.dialog no
expect int RateUs 1
expect url "https://play.google.com/store/apps/details?id=*"
expect sound FinalGameOver 0

set-int Level 9
load "Game Over"
frames 1
expect active FinalGameOver.dialog no
expect active FinalGameOver.levelComplete yes
