from layout import *  # noqa: F401,F403

LOGO_FRAMES = ["splash/logo_%d.png" % k for k in range(8)]
DISCLAIMER = ("Always ask a grown-up for permission before using Velmora. Stay alert and be aware of your "
              "surroundings at all times.")
# The five shapes in their designed places (canvas units from the centre) and turns (degrees about the
# screen axis); the splash launches them from other places and glides them here.
SHAPES = [("shape_circle", (-340, 820), 0, 220), ("shape_triangle", (340, 720), 15, 200),
          ("shape_square", (-350, -950), -20, 180), ("shape_diamond", (350, -960), 30, 190),
          ("shape_ring", (0, 960), 0, 200)]


def shape(index, picture, pos, turn, size):
    element = panel("Shape%d" % (index + 1), rect((0.5, 0.5), (0.5, 0.5), pos, (size, size)), WHITE, raycast=False)
    element["components"][1]["sprite"] = "splash/%s.png" % picture
    element["euler"] = [0, 0, turn]
    return element


def logo():
    """The logo block that rises: the word mark and the animated mark beside it."""
    mark = panel("LogoOsCenter", at(0.5, 0.95, 220, 220), WHITE, raycast=False)
    mark["components"][1]["sprite"] = LOGO_FRAMES[0]
    mark["components"].append({"type": "SpriteAnimation", "frames": LOGO_FRAMES, "frameRate": 8, "loops": 2,
                               "playOnStart": False})
    return node("LogoMain", [rect((0.5, 0.5), (0.5, 0.5), (0, 420), (900, 420))], [
        mark,
        panel("LogoImage", at(0.5, 0.3, 900, 200), [1, 1, 1, 0], raycast=False, children=[
            text("LogoText", fill(), "Velmora", 120, ACCENT, True)]),
    ])


def skip_target():
    """The full-screen tap target that skips the intro; it draws nothing."""
    return node("TapToSkipButton", [fill(), {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "Button"}])


TEMPLATE = view("SplashScreen", "SplashScreenController", [
    panel("_background", fill(), [0.05, 0.05, 0.08, 1]),
    node("Shapes", [fill()], [shape(i, *s) for i, s in enumerate(SHAPES)]),
    logo(),
    skip_target(),
    card("DisclaimerPanel", at(0.5, 0.3, 920, 620), DARK, [
        text("DisclaimerText", rect((0, 0.3), (1, 1), (0, 0), (-80, -80)), DISCLAIMER, 42),
        button("DisclaimerNextButton", at(0.5, 0.14, 600, TOUCH), "Next"),
    ]),
    card("AboutThisAppPanel", at(0.5, 0.3, 920, 900), DARK, [
        text("AboutThisAppText", rect((0, 0.3), (1, 1), (0, 0), (-80, -80)),
             "Velmora places life-size monuments around you. Stay aware of your surroundings while you explore.",
             42),
        button("AboutThisAppNextButton", at(0.5, 0.12, 600, TOUCH), "Next"),
    ]),
], 50)
