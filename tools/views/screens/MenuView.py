from layout import *  # noqa: F401,F403

# Above the tutorial's bubbles (46), which stay while the menu is open; the settings it opens sort above it.
TEMPLATE = sheet("MenuView", "MenuViewController", "Menu", [
    button("_shareAppButton", at(0.5, 0.75, 700, TOUCH), "Share the app"),
    button("_aboutButton", at(0.5, 0.62, 700, TOUCH), "About"),
    button("_settingsButton", at(0.5, 0.49, 700, TOUCH), "Settings"),
    button("_donateButton", at(0.5, 0.36, 700, TOUCH), "Donate"),
    button("_privacyPolicyButton", at(0.5, 0.23, 700, TOUCH), "Privacy policy"),
], 47, close="_backButton")
