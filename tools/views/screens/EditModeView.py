from layout import *  # noqa: F401,F403

TEMPLATE = view("EditModeView", "EditModeController", [
    node("_editButtons", [fill()], [
        button("_moveButton", at(0.2, 0.14, 200, 120), "Move"),
        button("_rotateButton", at(0.4, 0.14, 200, 120), "Turn"),
        button("_scaleButton", at(0.6, 0.14, 200, 120), "Size"),
        button("_deleteButton", at(0.8, 0.14, 200, 120), "Delete"),
    ], active=False),
    button("_confirmButton", at(0.5, 0.26, 300, 120), "Done"),
], 15)
