from layout import *  # noqa: F401,F403


def setting_row(label, name, y):
    return [text(name + "Label", at(0.35, y, 560, 90), label, 44, align="MiddleLeft"),
            switch(name, at(0.78, y, 240, TOUCH))]


TEMPLATE = view("NewSettingsMenu", "NewSettingsMenuController", [
    panel("_background", fill(), [0.05, 0.05, 0.08, 1]),
    text("_title", rect((0, 1), (1, 1), (0, -90), (-80, 120), (0.5, 1)), "Settings", 56, bold=True),
    *setting_row("Visual editor", "_toggleVisualEditButton", 0.75),
    *setting_row("Music", "_toggleSpatialAudioButton", 0.65),
    *setting_row("Animations", "_toggleAnimationsButton", 0.55),
    icon_button("_backButton", at(0.1, 0.95, TOUCH, TOUCH), "back"),
], 48)
