from layout import *  # noqa: F401,F403

TEMPLATE = view("Utilities", "UtilitiesViewController", [
    node("canvas", [fill()], [
        # The dimming panel lies under the bar's buttons, over the AR view.
        panel("backgroundPanel", fill(), [0, 0, 0, 0], active=False, raycast=False),
        node("EditLearnToggler", [at(0.88, 0.86, 170, 90)], [
            switch("EditLearnButton", fill(), "ButtonLearnEditToggle"),
        ]),
        button("HelpButton", at(0.93, 0.78, 110, 110), "?"),
        button("settingsButton", at(0.93, 0.72, 110, 110), "S"),
        button("ToggleAudioButton", at(0.93, 0.66, 110, 110), ""),
        panel("AudioStatusImage", at(0.93, 0.66, 80, 80), WHITE, raycast=False),
        # The two sound-status pictures, never shown themselves.
        panel("AudioOnSprite", at(0.93, 0.66, 80, 80), WHITE, active=False, raycast=False),
        panel("AudioMutedSprite", at(0.93, 0.66, 80, 80), [0.45, 0.45, 0.45, 1], active=False, raycast=False),
        button("ButtonResetAR", at(0.93, 0.60, 110, 110), "R", active=False),
        node("ResetImageRecogHolder", [at(0.93, 0.60, 110, 110)], [
            button("ResetButton_ImageRecog", fill(), "R"),
        ], active=False),
        panel("UnclickablePanel", fill(), [0, 0, 0, 0.01], active=False),
        panel("HalfUnclickablePanel", rect((0, 0.5), (1, 1)), [0, 0, 0, 0.01], active=False),
        panel("switchLearnToEditTooltip", at(0.6, 0.86, 560, 200), DARK, [
            button("switchLearnToEdit", at(0.5, 0.3, 300, 90), "OK")], active=False),
        panel("openLearnTooltip", at(0.6, 0.78, 560, 200), DARK, [
            button("openLearnButton", at(0.5, 0.3, 300, 90), "OK")], active=False),
        panel("recordTooltip", at(0.6, 0.25, 560, 200), DARK, [
            button("RecordOkButton", at(0.5, 0.3, 300, 90), "OK")], active=False),
    ]),
], 14, tag="Utilities")
