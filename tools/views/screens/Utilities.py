from layout import *  # noqa: F401,F403

ROW = 0.952  # the row's centre: its buttons' top edge 40 units below the screen's
SWITCH = 0.27  # clear of the top-left corner, where the hidden debug button of the scene takes taps
COLUMNS = [0.464, 0.61, 0.757, 0.903]  # 158 units apart, the last 30 units from the right edge

TEMPLATE = view("Utilities", "UtilitiesViewController", [
    node("canvas", [fill()], [
        # The dimming panel lies under the bar's buttons, over the AR view.
        panel("backgroundPanel", fill(), [0, 0, 0, 0], active=False, raycast=False),
        # One row along the top edge, clear of the middle of the screen where the monuments stand: the
        # learn/edit switch on the left, the buttons on the right (reset outermost).
        node("EditLearnToggler", [at(SWITCH, ROW, 240, TOUCH)], [
            switch("EditLearnButton", fill(), "ButtonLearnEditToggle", on="Edit", off="Learn", label_size=24),
        ]),
        button("HelpButton", at(COLUMNS[0], ROW, TOUCH, TOUCH), "?"),
        button("settingsButton", at(COLUMNS[1], ROW, TOUCH, TOUCH), "S"),
        button("ToggleAudioButton", at(COLUMNS[2], ROW, TOUCH, TOUCH), ""),
        panel("AudioStatusImage", at(COLUMNS[2], ROW, 80, 80), WHITE, raycast=False),
        # The two sound-status pictures, never shown themselves.
        panel("AudioOnSprite", at(COLUMNS[2], ROW, 80, 80), WHITE, active=False, raycast=False),
        panel("AudioMutedSprite", at(COLUMNS[2], ROW, 80, 80), [0.45, 0.45, 0.45, 1], active=False, raycast=False),
        button("ButtonResetAR", at(COLUMNS[3], ROW, TOUCH, TOUCH), "R", active=False),
        node("ResetImageRecogHolder", [at(COLUMNS[3], ROW, TOUCH, TOUCH)], [
            button("ResetButton_ImageRecog", fill(), "R"),
        ], active=False),
        panel("UnclickablePanel", fill(), [0, 0, 0, 0.01], active=False),
        panel("HalfUnclickablePanel", rect((0, 0.5), (1, 1)), [0, 0, 0, 0.01], active=False),
        # The two switch tooltips hang under the switch.
        panel("switchLearnToEditTooltip", at(0.3, 0.855, 560, 260), DARK, [
            button("switchLearnToEdit", at(0.5, 0.36, 300, TOUCH), "OK")], active=False),
        panel("openLearnTooltip", at(0.3, 0.855, 560, 260), DARK, [
            button("openLearnButton", at(0.5, 0.36, 300, TOUCH), "OK")], active=False),
        panel("recordTooltip", at(0.6, 0.25, 560, 260), DARK, [
            button("RecordOkButton", at(0.5, 0.36, 300, TOUCH), "OK")], active=False),
    ]),
], 14, tag="Utilities")
