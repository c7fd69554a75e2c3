from layout import *  # noqa: F401,F403

# The question of each purpose, authored as hidden texts the controller reads.
PROMPTS = {
    "DefaultPrompt": "Are you sure?",
    "DeleteMonumentPrompt": "Remove this monument from your space?",
    "ImageRecognitionResetPrompt": "Remove every monument you found by scanning?",
    "ResetARPrompt": "Clear every monument from your space?",
    "ResetGCAPrompt": "Reset every anchored monument of this exhibit?",
    "SaveAndExitPrompt": "Save the anchors and leave set-up?",
    "CancelGCAPrompt": "Cancel processing this monument?",
}

TEMPLATE = view("YesNoModal", "YesNoModalViewController", [
    panel("_background", fill(), DIM),
    panel("_modal", at(0.5, 0.5, 880, 600), DARK, [
        text("PromptText", at(0.5, 0.68, 780, 260), "Are you sure?", 46),
        button("ButtonYes", at(0.28, 0.2, 320, TOUCH), "Yes"),
        button("ButtonNo", at(0.72, 0.2, 320, TOUCH), "No"),
    ]),
    node("_prompts", [fill()], [text(name, fill(), prompt) for name, prompt in PROMPTS.items()], active=False),
], 60)
