from layout import *  # noqa: F401,F403


def nav_button(name, x, label, icon_color):
    # First child the label, second child the icon holder: the bar fades both.
    return node(name, [at(x, 0.5, 300, 150), {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "Button"}], [
        text(name + "Label", rect((0, 0), (1, 0.4)), label, 34),
        node(name + "Icon", [rect((0.3, 0.45), (0.7, 0.95))], [panel(name + "IconImage", fill(), icon_color, raycast=False)]),
    ])


TEMPLATE = view("NavigationView", "NavigationViewController", [
    panel("_bar", rect((0, 0), (1, 0), (0, 0), (0, 170), (0.5, 0)), DARK, [
        nav_button("_placeButton", 0.2, "Place", ACCENT),
        nav_button("_scanButton", 0.5, "Scan", ACCENT),
        nav_button("_menuButton", 0.83, "Menu", WHITE),
    ]),
], 12)
