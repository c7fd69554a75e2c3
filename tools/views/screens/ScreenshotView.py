from layout import *  # noqa: F401,F403

TEMPLATE = view("ScreenshotView", "ScreenshotViewController", capture_preview("rawImage", [
    button("ButtonDiscard", at(0.18, 0.07, 260, TOUCH), "Discard"),
    button("ButtonShare", at(0.5, 0.07, 260, TOUCH), "Share"),
    button("ButtonSave", at(0.82, 0.07, 260, TOUCH), "Save"),
]), 50)
