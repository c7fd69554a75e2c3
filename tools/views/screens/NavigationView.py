from layout import *  # noqa: F401,F403


def nav_button(name, x, label, icon_name, icon_color):
    # First child the label, second child the icon holder: the bar fades both.
    return node(name, [at(x, 0.5, 300, 150), {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "Button"}], [
        text(name + "Label", rect((0, 0), (1, 0.4)), label, 34),
        node(name + "Icon", [rect((0.3, 0.45), (0.7, 0.95))],
             [icon_image(name + "IconImage", fill(), icon_name, icon_color)]),
    ])


TEMPLATE = view("NavigationView", "NavigationViewController", [
    panel("_bar", rect((0, 0), (1, 0), (0, 0), (0, 170), (0.5, 0)), DARK, [
        nav_button("_placeButton", 0.2, "Place", "place", ACCENT),
        nav_button("_scanButton", 0.5, "Scan", "scan", ACCENT),
        nav_button("_menuButton", 0.83, "Menu", "menu", WHITE),
    ]),
], 12)
