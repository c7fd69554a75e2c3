from layout import *  # noqa: F401,F403

# The home view carries the same elements under its "ButtonRecord" (record_button in layout.py).
TEMPLATE = view("RecordButtonView", "RecordButtonViewController", record_button_children(), 16)
