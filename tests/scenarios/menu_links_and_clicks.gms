# The four links: the store page and developer page play the click first,
# the promoted game and the social page play none.
load Mainmenu
frames 1
click MainMenu.MainMenupanel/6
expect url "https://play.google.com/store/apps/details?id=com.kestrune.dunedash"
expect sound MainMenu 0
click MainMenu.MainMenupanel/7
expect url "https://www.facebook.com/*"
expect sound MainMenu 0
click MainMenu.MainMenupanel/4
expect url "https://play.google.com/store/apps/details?id=com.kestrune.gravelmoorrally"
expect sound MainMenu 1
click MainMenu.MainMenupanel/5
expect url "https://play.google.com/store/apps/dev?id=*"
expect sound MainMenu 2
