# Input, retained UI buttons, sound one-shots, kept objects and the store.
load EngineTest
frames 1

axis Vertical 0.75
key-down 32
frames 1
expect field DevProbe.vertical 0.75
expect field DevProbe.handbrake yes
key-up 32
axis Vertical -1
frames 1
expect field DevProbe.handbrake no
expect field DevProbe.vertical -1

# A visible button acts at once and plays its click.
expect sound DevProbe 0
expect text DevProbe.buttons[0] Press
click DevProbe.buttons[0]
expect field DevProbe.presses 1
expect sound DevProbe 1
expect log "DevProbe pressed 1"
expect active DevProbe.buttons[1] no
set DevProbe.buttons[1].active yes
click DevProbe.buttons[1]
expect field DevProbe.presses 2

# The keeper survives a load; the new scene's second keeper removes itself.
load EngineTest2
frames 1
expect scene EngineTest2
expect count DevKeeper 1
expect count DevProbe 0

# The store: typed values, case-sensitive keys.
set-int RateUs 1
set-string GameOver LevelComplete
expect int RateUs 1
expect missing Rateus
expect string GameOver LevelComplete
expect string GameOver Level*
set-int GameOver 3
expect int GameOver 3
expect missing Nothing
