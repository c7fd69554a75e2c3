from layout import *  # noqa: F401,F403


def holder(name, y, text_name, carot=None):
    """One bubble position: a holder with the bubble and its text; the bottom and top holders carry a
    pointer arrow below the bubble, towards the button or the monument it is about. Nothing of the
    bubble catches touches."""
    children = [card(name + "Bubble", fill(), DARK, raycast=False, children=[
        text(text_name, rect((0, 0), (1, 1), (0, 0), (-60, -40)), "", 40)])]
    if carot:
        carot_name, carot_y = carot
        children.append(panel(carot_name, at(0.5, carot_y, 60, 60), DARK, raycast=False))
    return node(name, [at(0.5, y, 860, 240)], children)


TEMPLATE = view("PromptView", "PromptViewController", [
    holder("promptHolderBottom", 0.27, "promptTextBottom", ("bottomCarot", -0.1)),
    holder("promptHolderMiddle", 0.5, "promptTextMiddle"),
    holder("promptHolderTop", 0.86, "promptTextTop", ("topCarot", -0.1)),
], 46)
