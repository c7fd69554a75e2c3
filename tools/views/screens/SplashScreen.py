from layout import *  # noqa: F401,F403

TEMPLATE = view("SplashScreen", "SplashScreenController", [
    panel("_background", fill(), [0.05, 0.05, 0.08, 1]),
    text("_logo", at(0.5, 0.7, 900, 200), "Velmora", 120, ACCENT, True),
    panel("AboutThisAppPanel", at(0.5, 0.35, 920, 900), DARK, [
        text("AboutThisAppText", rect((0, 0.3), (1, 1), (0, 0), (-80, -80)),
             "Velmora places life-size monuments around you. Stay aware of your surroundings while you explore.",
             42),
        button("AboutThisAppNextButton", at(0.5, 0.12, 600, 140), "Next"),
    ]),
], 50)
