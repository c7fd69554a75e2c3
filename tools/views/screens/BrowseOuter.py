"""The outer browse bar: a slim bar at the bottom of the AR view for the selected monument with its name,
the button that opens the biography card, and a play/pause control with a progress ring for the bar's
own narration source (whose clip is authored here; none yet). The footer is placed by screen size."""
from layout import *  # noqa: F401,F403

RING = [1, 0.82, 0.25, 1]

TEMPLATE = view("BrowseOuter", "OuterBrowseController", [
    panel("_outerBar", rect((0, 0), (1, 0), (0, 0), (0, 220), (0.5, 0)), DARK, [
        text("headerText", rect((0, 0), (1, 1), (-40, 0), (-520, 0)), "", 46, bold=True, align="MiddleLeft"),
        node("fillableCircle", [at(0.7, 0.5, TOUCH + 10, TOUCH + 10), {"type": "Image", "color": RING, "imageType": "Filled",
                                                         "fillMethod": "Radial360", "fillOrigin": "Top",
                                                         "fillAmount": 0, "raycastTarget": False}]),
        button("playButton", at(0.7, 0.5, TOUCH, TOUCH), "\u25b6", [0.2, 0.2, 0.25, 1]),
        button("pauseButton", at(0.7, 0.5, TOUCH, TOUCH), "II", [0.2, 0.2, 0.25, 1], active=False),
        button("UpButton", at(0.88, 0.5, 160, TOUCH), "^"),
        node("narrationSource", [fill(), {"type": "AudioSource", "group": "Narration"}]),
    ]),
    node("narrationPrompt", [at(0.7, 0.13, 520, 90)], [
        text("narrationPromptText", fill(), "Tap play to hear the story", 38)], active=False),
    node("Footer", [rect((0.5, 0), (0.5, 0), (0, 0), (1080, 8))]),
], 24)
