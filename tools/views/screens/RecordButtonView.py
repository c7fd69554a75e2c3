from layout import *  # noqa: F401,F403

TEMPLATE = view("RecordButtonView", "RecordButtonViewController", [
    button("_recordButton", at(0.82, 0.16, 170, 170), "REC", [0.8, 0.15, 0.15, 1]),
    text("_timestamp", at(0.5, 0.93, 300, 80), "00:00", 40),
], 16)
