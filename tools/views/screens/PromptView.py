from layout import *  # noqa: F401,F403

TEMPLATE = view("PromptView", "PromptViewController", [
    panel("_bubble", at(0.5, 0.5, 800, 260), DARK, [text("_promptText", fill(), "", 40)]),
    panel("_carot", at(0.5, 0.44, 60, 60), DARK),
], 46)
