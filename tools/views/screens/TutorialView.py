from layout import *  # noqa: F401,F403

TEMPLATE = view("TutorialView", "TutorialViewController", [
    node("_promptHolder", [fill()]),
], 45, tag="Tutorial")
