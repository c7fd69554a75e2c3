from layout import *  # noqa: F401,F403

TEMPLATE = sheet("VideoTutorialView", "VideoTutorialViewController", "Tutorial", [
    panel("_videoSurface", at(0.5, 0.5, 900, 506), [0, 0, 0, 1], raycast=False)], 55)
