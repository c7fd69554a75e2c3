from layout import *  # noqa: F401,F403

TEMPLATE = view("ScreenRecordView", "ScreenRecViewController", capture_preview("raw", [
    button("ExitButton", at(0.9, 0.95, TOUCH, TOUCH), "X"),
    button("PauseButton", at(0.5, 0.16, TOUCH, TOUCH), "||"),
    button("PlayButton", at(0.5, 0.16, TOUCH, TOUCH), ">"),
    button("ShareButton", at(0.3, 0.07, 300, TOUCH), "Share"),
    button("SaveButton", at(0.7, 0.07, 300, TOUCH), "Save"),
]), 50)
