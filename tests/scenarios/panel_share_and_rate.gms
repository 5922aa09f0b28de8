# The tester's panel and the share and rate buttons in the "TestPanel"
# development scene: the panel is sized from the screen, Share opens the
# platform's share sheet once the frame has been drawn, Rate opens the store
# app's details page.
load TestPanel
frames 1
expect field GuiManager.ButtonWidth 940
expect field GuiManager.ButtonHeight 216
expect field ShareAndRate.subject "Gravelmoor Rally"

click ShareAndRate/0
frames 1
expect dialog "Share Via"
expect java android.content.Intent.setAction android.intent.action.SEND
expect java android.content.Intent.setType text/plain
expect java android.content.Intent.putExtra android.intent.extra.SUBJECT "Gravelmoor Rally"
expect java android.content.Intent.putExtra android.intent.extra.TEXT "https://play.google.com/store/apps/details?id=com.kestrune.gravelmoorrally"
expect java android.content.Intent.createChooser android.content.Intent* "Share Via"
expect java android.app.Activity.startActivity android.content.Intent*

click ShareAndRate/2
expect url "market://details?id=com.kestrune.gravelmoorrally"
