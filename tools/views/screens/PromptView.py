from layout import *  # noqa: F401,F403


def holder(name, y, text_name, carot=None):
    """One bubble position: a holder with the bubble and its text; the bottom and top bubbles carry a
    pointer arrow below them, towards the button or the monument they are about. The controller shows
    and hides the text's parent, the bubble, so the arrow goes with it. Nothing of the bubble catches
    touches."""
    bubble = [text(text_name, rect((0, 0), (1, 1), (0, 0), (-60, -40)), "", 40)]
    if carot:
        carot_name, carot_y = carot
        bubble.append(icon_image(carot_name, at(0.5, carot_y, 160, 160), "pointer", DARK[:3] + [1]))
    return node(name, [at(0.5, y, 860, 240)], [card(name + "Bubble", fill(), DARK, raycast=False, children=bubble)])


TEMPLATE = view("PromptView", "PromptViewController", [
    holder("promptHolderBottom", 0.27, "promptTextBottom", ("bottomCarot", -0.1)),
    holder("promptHolderMiddle", 0.5, "promptTextMiddle"),
    holder("promptHolderTop", 0.86, "promptTextTop", ("topCarot", -0.1)),
], 46)
