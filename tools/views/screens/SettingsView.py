from layout import *  # noqa: F401,F403


def setting_row(label, name, y):
    return [text(name + "Label", at(0.35, y, 560, 90), label, 44, align="MiddleLeft"),
            switch(name, at(0.78, y, 240, TOUCH))]


# masterCanvas is the full-screen frame whose height is the slide distance; mainCanvas, the sheet, is
# as tall and slides so that only ShowThisRect (its top part) shows at the bottom of the screen.
TEMPLATE = view("SettingsView", "SettingsMenuViewController", [
    button("BackgroundButton", fill(), "", [0, 0, 0, 0]),
    node("masterCanvas", [fill()], [
        node("mainCanvas", [fill()], [
            sheet_panel("ShowThisRect", rect((0, 1), (1, 1), (0, 0), (0, 900), (0.5, 1)), slides=True, children=[
                text("_title", rect((0, 1), (1, 1), (0, -70), (-80, 110), (0.5, 1)), "Settings", 56, bold=True),
                node("Content", [rect((0, 0), (1, 1), (0, -60), (0, -120))], [
                    *setting_row("Visual editor", "toggleVisualEditButton", 0.75),
                    *setting_row("Music", "toggleSpatialAudioButton", 0.5),
                    *setting_row("Animations", "toggleAnimationsButton", 0.25),
                ]),
            ]),
        ]),
    ]),
], 30)
