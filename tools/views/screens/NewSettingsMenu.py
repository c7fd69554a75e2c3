from layout import *  # noqa: F401,F403

TEMPLATE = sheet("NewSettingsMenu", "NewSettingsMenuController", "Settings", [], 30)
