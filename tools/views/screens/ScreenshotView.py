from layout import *  # noqa: F401,F403

TEMPLATE = sheet("ScreenshotView", "ScreenshotViewController", "Screenshot", [], 50)
