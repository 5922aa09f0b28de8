# The back key (27, escape) shows the exit dialog on every frame it is
# held; only No hides it, and Yes quits.
load Mainmenu
frames 1
expect active MainMenu.exitdialoge no
key-down 27
frames 1
expect active MainMenu.exitdialoge yes
# No while the key is still held: hidden now, shown again next frame.
click MainMenu.exitdialoge/5
expect active MainMenu.exitdialoge no
expect sound MainMenu 1
frames 1
expect active MainMenu.exitdialoge yes
key-up 27
frames 3
expect active MainMenu.exitdialoge yes
click MainMenu.exitdialoge/5
frames 5
expect active MainMenu.exitdialoge no
expect sound MainMenu 2

# Yes plays the click and quits (the headless game stops at its next frame).
key-down 27
frames 1
key-up 27
click MainMenu.exitdialoge/4
expect sound MainMenu 3
