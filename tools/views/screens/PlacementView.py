from layout import *  # noqa: F401,F403

TEMPLATE = view("PlacementView", "PlacementViewController", [
    text("_promptText", at(0.5, 0.85, 900, 140), "Point at the floor", 44),
    button("_confirmButton", at(0.5, 0.14, 260, 260), "Place"),
    button("_backButton", at(0.12, 0.94, 130, 110), "<"),
], 15)
