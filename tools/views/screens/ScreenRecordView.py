from layout import *  # noqa: F401,F403

TEMPLATE = sheet("ScreenRecordView", "ScreenRecViewController", "Recording", [], 50)
