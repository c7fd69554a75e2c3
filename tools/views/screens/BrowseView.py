from layout import *  # noqa: F401,F403

TEMPLATE = sheet("BrowseView", "BrowseViewController", "", [], 25)
