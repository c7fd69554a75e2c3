from layout import *  # noqa: F401,F403

TEMPLATE = view("QuickAddView", "QuickAddViewController", [
    button("backgroundbutton", fill(), "", [0, 0, 0, 0.4]),
    panel("mainCanvas", rect((0, 0), (1, 0.75), (0, 0), (0, 0), (0.5, 0)), DARK, [
        text("_KeepExploringContainerHeader", rect((0, 1), (1, 1), (0, -80), (-80, 100), (0.5, 1)),
             "Keep exploring", 50, bold=True),
        node("_KeepExploringContainer", [rect((0, 0), (1, 0.9))]),
    ]),
], 20)
