from layout import *  # noqa: F401,F403


def line(name, words, y):
    return text(name, at(0.5, y, 900, 110), words, 40)


TEMPLATE = help_sheet("GestureHelp", "GestureHelpController", "Gestures", [
    line("_dragHelp", "Drag with one finger to move a monument", 0.78),
    line("_pinchHelp", "Pinch with two fingers to scale it", 0.64),
    line("_twistHelp", "Twist with two fingers to turn it", 0.5),
    text("toggleVisualEditButtonLabel", at(0.35, 0.3, 560, 90), "Visual editor", 44, align="MiddleLeft"),
    switch("toggleVisualEditButton", at(0.78, 0.3, 240, TOUCH)),
])
