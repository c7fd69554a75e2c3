from layout import *  # noqa: F401,F403

TEMPLATE = view("YesNoModal", "YesNoModalViewController", [
    panel("_background", fill(), DIM),
    panel("_modal", at(0.5, 0.5, 880, 600), DARK, [
        text("PromptText", at(0.5, 0.68, 780, 260), "Are you sure?", 46),
        button("ButtonYes", at(0.28, 0.2, 320, 120), "Yes"),
        button("ButtonNo", at(0.72, 0.2, 320, 120), "No"),
    ]),
], 60)
