from layout import *  # noqa: F401,F403

# The edit-mode view: the three manipulations, delete and confirm, and a hint line naming the chosen one.
# The tool buttons turn white or the selection colour, so their icons and labels are dark; the chosen one
# shrinks a little, so they stand a little taller than a finger.
TOOL = TOUCH + 20  # 0.9 of it (the chosen tool's size) is still a finger wide
TEMPLATE = view("EditModeView", "EditModeController", [
    text("MonumentName", at(0.5, 0.875, 900, 100), "", 48, bold=True),
    text("PromptText", at(0.5, 0.34, 960, 120), "", 40),
    icon_button("ButtonMove", at(0.2, 0.14, 200, TOOL), "move", tint=DARK, label="Move", label_color=DARK),
    icon_button("ButtonRotate", at(0.4, 0.14, 200, TOOL), "turn", tint=DARK, label="Turn", label_color=DARK),
    icon_button("ButtonScale", at(0.6, 0.14, 200, TOOL), "size", tint=DARK, label="Size", label_color=DARK),
    icon_button("ButtonDelete", at(0.8, 0.14, 200, TOOL), "delete", label="Delete"),
    button("ButtonConfirm", at(0.5, 0.27, 300, TOUCH), "Done"),
], 15)

TEMPLATE["components"][3].update({
    "MovePrompt": "Drag the figure to move it across the floor",
    "RotatePrompt": "Drag left or right on the ring to turn the figure",
    "ScalePrompt": "Drag up or down on the handle to resize the figure",
    "selectionColor": [0.2, 0.83922, 0.6, 1],
})
