from layout import *  # noqa: F401,F403

TEMPLATE = view("BrowseOuter", "OuterBrowseController", [
    panel("_outerBar", rect((0, 0), (1, 0), (0, 0), (0, 220), (0.5, 0)), DARK),
], 24)
