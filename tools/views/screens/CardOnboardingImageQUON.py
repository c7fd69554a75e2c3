from layout import *  # noqa: F401,F403

TEMPLATE = view("CardOnboardingImageQUON", "OnboardingViewControllerQUON", [
    panel("_background", fill(), [0.05, 0.05, 0.08, 1]),
    node("cards", [fill()], [
        panel("card0", fill(), DARK, [onboarding_picture("card0Picture", "scan"),
                                      text("card0Text", at(0.5, 0.36, 900, 300), "Scan the markers of the exhibition", 52)]),
        panel("card1", rect((1, 0), (2, 1)), DARK, [onboarding_picture("card1Picture", "room"),
                                                    text("card1Text", at(0.5, 0.36, 900, 300), "Monuments appear on their pedestals", 52)]),
        panel("card2", rect((2, 0), (3, 1)), DARK, [onboarding_picture("card2Picture", "story"),
                                                    text("card2Text", at(0.5, 0.36, 900, 300), "Tap a monument to hear its story", 52)]),
    ]),
    node("progressDots", [at(0.5, 0.12, 300, 40)]),
    button("skipButton", at(0.85, 0.94, 240, 110), "Skip"),
    button("forwardButton", at(0.8, 0.06, 280, 120), "Next"),
    button("previousButton", at(0.2, 0.06, 280, 120), "Back"),
], 55)

# The deck itself: swipes and the arrows move the cards; one step past the last card starts the app.
TEMPLATE["components"].append({
    "type": "SideSwipe", "contentParent": "cards", "progressDotContainer": "progressDots",
    "SkipButton": "skipButton", "forwardButton": "forwardButton", "previousButton": "previousButton",
    "allowProgress": True, "animationTime": 0.2,
    "progressDotPrefab": button("progressDot", at(0.5, 0.5, 30, 30), "", WHITE),
    "DotStates": [{"color": [1, 1, 1, 0.35]}, {"color": [1, 1, 1, 1]}],
})
