from layout import *  # noqa: F401,F403

TEMPLATE = view("ImageScanView", "ImageScanController", [
    text("_scanPromptText", at(0.5, 0.85, 900, 140), "Point the camera at a marker", 44),
    panel("_scanFrame", at(0.5, 0.5, 700, 700), [1, 1, 1, 0.15], raycast=False),
    button("_backButton", at(0.12, 0.94, 130, 110), "<"),
], 15)
