from layout import *  # noqa: F401,F403

TEMPLATE = sheet("OpenGallerySettingsView", "OpenGallerySettingsController", "Photo access", [
    text("prompt", at(0.5, 0.6, 860, 300), "Allow photo access in Settings to save your captures.", 42),
    settings_button(),
], 70, close="denyButton")
