from layout import *  # noqa: F401,F403

TEMPLATE = view("CardOnboardingEvents", "OnboardingViewControllerEvents", [
    panel("_background", fill(), DARK), onboarding_picture("_picture", "event"),
    button("skipButton", at(0.85, 0.94, 240, TOUCH), "Skip")], 40)
