from layout import *  # noqa: F401,F403

# The edit-mode view: the three manipulations, delete and confirm, and a hint line naming the chosen one.
# The tool buttons turn white or the selection colour, so their labels are dark; the chosen one shrinks a
# little, so they stand a little taller than a finger.
TOOL = TOUCH + 20  # 0.9 of it (the chosen tool's size) is still a finger wide
TEMPLATE = view("EditModeView", "EditModeController", [
    text("MonumentName", at(0.5, 0.875, 900, 100), "", 48, bold=True),
    text("PromptText", at(0.5, 0.34, 960, 120), "", 40),
    button("ButtonMove", at(0.2, 0.14, 200, TOOL), "Move", label_color=DARK),
    button("ButtonRotate", at(0.4, 0.14, 200, TOOL), "Turn", label_color=DARK),
    button("ButtonScale", at(0.6, 0.14, 200, TOOL), "Size", label_color=DARK),
    button("ButtonDelete", at(0.8, 0.14, 200, TOOL), "Delete"),
    button("ButtonConfirm", at(0.5, 0.27, 300, TOUCH), "Done"),
], 15)

TEMPLATE["components"][3].update({
    "MovePrompt": "Drag the figure to move it across the floor",
    "RotatePrompt": "Drag left or right on the ring to turn the figure",
    "ScalePrompt": "Drag up or down on the handle to resize the figure",
    "selectionColor": [0.2, 0.83922, 0.6, 1],
})
