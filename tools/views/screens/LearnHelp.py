from layout import *  # noqa: F401,F403

TEMPLATE = sheet("LearnHelp", "LearnHelpController", "Learn", [], 35)
