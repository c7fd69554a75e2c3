from layout import *  # noqa: F401,F403

# The placement view: the hint line (cycling prompts until a floor is found), the arrow pointing at the
# tap-to-place button, the button with its label beside it, and the exit button.
TEMPLATE = view("PlacementView", "PlacementViewController", [
    text("MonumentName", at(0.5, 0.875, 900, 100), "", 48, bold=True),
    panel("firstPromptImage", at(0.5, 0.74, 220, 220), WHITE, raycast=False, active=False),
    text("PromptText", at(0.5, 0.81, 900, 140), "", 44),
    panel("PromptCarot", at(0.5, 0.24, 80, 60), ACCENT, raycast=False, active=False),
    node("TapToPlace", [at(0.5, 0.14, 260, 320)], [
        node("ButtonConfirm", [at(0.5, 0.6, 260, 260), {"type": "Image", "color": [1, 1, 1, 0]},
                               {"type": "Button", "targetGraphic": "confirmbuttonImage"}], [
            panel("confirmbuttonImage", fill(), ACCENT, raycast=False),
        ]),
        text("TapToPlaceLabel", at(0.5, 0.05, 260, 60), "Tap to place", 36),
    ]),
    button("ButtonExit", at(0.14, 0.14, TOUCH, TOUCH), "<"),
], 15)

TEMPLATE["components"][3].update({
    "CyclePrompts": [
        "Point your camera at the floor",
        "Move your phone slowly from side to side",
        "Make sure the floor is well lit",
    ],
    "DetectPlanesPrompt": "Aim at the floor to place the figure",
    "SpawnPrompt": "Tap the button to place the figure",
    "transparent": [1, 1, 1, 0.4],
    "opaque": [1, 1, 1, 1],
})
