from layout import *  # noqa: F401,F403

TEMPLATE = sheet("OpenPhoneSettingsView", "OpenPhoneSettingsController", "Camera access", [
    text("prompt", at(0.5, 0.6, 860, 300), "Velmora needs the camera. Allow camera access in Settings.", 42),
    settings_button(),
], 70)
