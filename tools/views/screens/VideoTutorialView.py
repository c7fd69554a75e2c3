from layout import *  # noqa: F401,F403

# The play and pause pictures of the play/pause button lie beside the view templates.
PLAY, PAUSE = "video-tutorial/play.png", "video-tutorial/pause.png"


def play_pause():
    b = button("_playPauseButton", at(0.3, 0.12, 200, 200), "", DARK)
    image = panel("_playPauseToggleImage", at(0.5, 0.5, 120, 120), WHITE, raycast=False)
    image["components"][1]["sprite"] = PAUSE
    b["children"].append(image)
    return b


TEMPLATE = view("VideoTutorialView", "VideoTutorialViewController", [
    panel("_background", fill(), [0, 0, 0, 1]),
    panel("_videoSurface", at(0.5, 0.55, 1080, 1920), [0, 0, 0, 1], raycast=False),
    play_pause(),
    button("_finishButton", at(0.7, 0.12, 320, 140), "Done"),
], 55)
