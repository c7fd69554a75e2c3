from layout import *  # noqa: F401,F403

TEMPLATE = view("NavigationView", "NavigationViewController", [
    panel("_bar", rect((0, 0), (1, 0), (0, 0), (0, 170), (0.5, 0)), DARK, [
        button("_placeButton", at(0.2, 0.5, 300, 120), "Place"),
        button("_scanButton", at(0.5, 0.5, 300, 120), "Scan"),
        button("_menuButton", at(0.83, 0.5, 220, 120), "Menu"),
    ]),
], 12)
