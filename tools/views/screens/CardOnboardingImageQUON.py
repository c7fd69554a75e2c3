from layout import *  # noqa: F401,F403

# Each card: its picture, a heading and two to four lines on what the visitor does at that step.
CARDS = [
    ("scan", "Scan the markers",
     "Find the markers on pedestals, wall canvases and stickers. Point your camera at one and hold still."),
    ("room", "Monuments appear",
     "A pedestal marker raises its life-size monument on the pedestal; a canvas marker brings its wall to life."),
    ("story", "Hear their stories",
     "Tap a monument to open its story: its life, two artifacts and a narration read aloud."),
]


def onboarding_card(index, art, title, body):
    return panel(f"card{index}", rect((index, 0), (index + 1, 1)), DARK, [
        onboarding_picture(f"card{index}Picture", art),
        text(f"card{index}Title", at(0.5, 0.43, 900, 140), title, 64, bold=True),
        text(f"card{index}Text", at(0.5, 0.31, 860, 300), body, 44),
    ])


def progress_dot():
    """A dot that jumps to its card: the small mark shows (the deck recolours it), the clear square
    around it takes the touch."""
    return node("progressDot", [at(0.5, 0.5, TOUCH, TOUCH), {"type": "Button", "transition": "None"}], [
        panel("progressDotMark", at(0.5, 0.5, 30, 30), WHITE, raycast=False),
        panel("progressDotHit", fill(), [0, 0, 0, 0]),
    ])


TEMPLATE = view("CardOnboardingImageQUON", "OnboardingViewControllerQUON", [
    panel("_background", fill(), [0.05, 0.05, 0.08, 1]),
    node("cards", [fill()], [onboarding_card(i, *c) for i, c in enumerate(CARDS)]),
    node("progressDots", [at(0.5, 0.14, 300, 40)]),
    button("skipButton", at(0.85, 0.94, 240, TOUCH), "Skip"),
    button("forwardButton", at(0.8, 0.06, 280, TOUCH), "Next"),
    button("previousButton", at(0.2, 0.06, 280, TOUCH), "Back"),
], 55)

# The deck itself: swipes and the arrows move the cards; one step past the last card starts the app.
TEMPLATE["components"].append({
    "type": "SideSwipe", "contentParent": "cards", "progressDotContainer": "progressDots",
    "SkipButton": "skipButton", "forwardButton": "forwardButton", "previousButton": "previousButton",
    "allowProgress": True, "animationTime": 0.2,
    "progressDotPrefab": progress_dot(),
    "DotStates": [{"color": [1, 1, 1, 0.35]}, {"color": [1, 1, 1, 1]}],
})
