from layout import *  # noqa: F401,F403


def card(name, words):
    return rounded(panel(name, at(0.5, 0.62, 900, 400), [0.14, 0.15, 0.2, 1], [text(name + "Text", fill(), words, 42)]))


TEMPLATE = help_sheet("LearnHelp", "LearnHelpController", "How it works", [
    card("HelpCard_PlaceMode", "Choose a monument from the list and place it on the floor. Tap it to learn its story."),
    card("HelpCard_ScanMode", "Point the camera at a marker of the exhibition. Its monument appears on the pedestal."),
    button("quonVideoButton", at(0.5, 0.3, 700, TOUCH), "Watch: the exhibition"),
    button("monumentMarkerVideoButton", at(0.5, 0.15, 700, TOUCH), "Watch: scanning markers"),
])
