from layout import *  # noqa: F401,F403

TEMPLATE = sheet("OpenMicrophoneSettingsView", "OpenMicrophoneSettingsController", "Microphone", [
    text("prompt", at(0.5, 0.6, 860, 300), "", 42),
    settings_button(),
], 70, close="denyButton")
