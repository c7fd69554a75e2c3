from layout import *  # noqa: F401,F403

TEMPLATE = sheet("SettingsView", "SettingsMenuViewController", "Settings", [
    node("Content", [fill()], [
        button("toggleVisualEditButton", at(0.75, 0.7, 200, 90)),
        button("toggleSpatialAudioButton", at(0.75, 0.55, 200, 90)),
        button("toggleAnimationsButton", at(0.75, 0.4, 200, 90)),
    ]),
], 30, close="BackgroundButton")
