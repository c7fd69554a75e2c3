from layout import *  # noqa: F401,F403

TEMPLATE = sheet("GestureHelp", "GestureHelpController", "Gestures", [], 35)
