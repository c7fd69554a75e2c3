from layout import *  # noqa: F401,F403

TEMPLATE = view("ScreenshotView", "ScreenshotViewController", capture_preview("rawImage", [
    button("ButtonDiscard", at(0.18, 0.07, 260, 120), "Discard"),
    button("ButtonShare", at(0.5, 0.07, 260, 120), "Share"),
    button("ButtonSave", at(0.82, 0.07, 260, 120), "Save"),
]), 50)
