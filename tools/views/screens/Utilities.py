from layout import *  # noqa: F401,F403

TEMPLATE = view("Utilities", "UtilitiesViewController", [
    node("canvas", [fill()], [
        # The dimming panel lies under the bar's buttons, over the AR view.
        panel("backgroundPanel", fill(), [0, 0, 0, 0], active=False, raycast=False),
        node("EditLearnToggler", [at(0.88, 0.86, 170, 90)], [
            switch("EditLearnButton", fill(), "ButtonLearnEditToggle"),
        ]),
        icon_button("HelpButton", at(0.93, 0.78, 110, 110), "help"),
        icon_button("settingsButton", at(0.93, 0.72, 110, 110), "settings"),
        button("ToggleAudioButton", at(0.93, 0.66, 110, 110), ""),
        icon_image("AudioStatusImage", at(0.93, 0.66, 80, 80), "sound_on"),
        # The two sound-status pictures, never shown themselves.
        icon_image("AudioOnSprite", at(0.93, 0.66, 80, 80), "sound_on", active=False),
        icon_image("AudioMutedSprite", at(0.93, 0.66, 80, 80), "sound_off", [0.45, 0.45, 0.45, 1], active=False),
        icon_button("ButtonResetAR", at(0.93, 0.60, 110, 110), "reset", active=False),
        node("ResetImageRecogHolder", [at(0.93, 0.60, 110, 110)], [
            icon_button("ResetButton_ImageRecog", fill(), "reset"),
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
