from layout import *  # noqa: F401,F403

TEMPLATE = view("ScreenRecordView", "ScreenRecViewController", capture_preview("raw", [
    icon_button("ExitButton", at(0.9, 0.95, 110, 110), "close"),
    icon_button("PauseButton", at(0.5, 0.16, 150, 150), "pause"),
    icon_button("PlayButton", at(0.5, 0.16, 150, 150), "play"),
    button("ShareButton", at(0.3, 0.07, 300, 120), "Share"),
    button("SaveButton", at(0.7, 0.07, 300, 120), "Save"),
]), 50)
