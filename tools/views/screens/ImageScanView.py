from layout import *  # noqa: F401,F403

SHADE = [0, 0, 0, 0.45]
LOGO_FRAMES = ["download-logo/logo_0.png", "download-logo/logo_1.png"]


def download_logo():
    """The logo that loops while an exhibit downloads; its frames lie beside the view templates."""
    logo = panel("_downloadLogoImage", at(0.5, 0.38, 160, 160), WHITE, raycast=False)
    logo["components"][1]["sprite"] = LOGO_FRAMES[0]
    logo["components"].append({"type": "SpriteAnimation", "frames": LOGO_FRAMES, "frameRate": 4, "loops": 10,
                               "playOnStart": False})
    return logo


def retry_button():
    retry = button("_retryButton", at(0.5, 0.7, 420, TOUCH), "Try again")
    retry["children"][0]["components"][1]["bold"] = True
    return retry


TEMPLATE = view("ImageScanView", "ImageScanController", [
    panel("_scanFrame", at(0.5, 0.5, 700, 700), [1, 1, 1, 0.15], raycast=False),
    panel("_blockerHeader", rect((0, 0.8), (1, 1)), SHADE, raycast=False),
    panel("_blockerFooter", rect((0, 0), (1, 0.18)), SHADE, raycast=False),
    text("_scanPromptText", at(0.5, 0.85, 900, 140), "Point the camera at a marker", 44),
    text("_hintText", at(0.5, 0.12, 900, 100), "Pedestals, canvases and stickers of the exhibition can be scanned",
         32),
    download_logo(),
    text("_downloadPrompt", at(0.5, 0.3, 900, 80), "Downloading", 36),
    text("_downloadProgressText", at(0.5, 0.25, 300, 70), "0%", 36, bold=True),
    retry_button(),
    button("_exitButton", at(0.12, 0.94, TOUCH, TOUCH), "<"),
], 15)
