#!/usr/bin/env python3
"""Writes the 29 view templates of content/views/ from the layouts below.

Each view is one canvas (reference 1080 x 2400) whose root carries the view's controller. Element names
are the names of the controller fields that bind them, so a controller finds its elements by name.
Run: python3 tools/views/build_views.py  (writes content/views/*.json)
"""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "content" / "views"
REFERENCE = [1080, 2400]

WHITE, DARK, ACCENT, DIM = [1, 1, 1, 1], [0.08, 0.09, 0.12, 0.92], [0.85, 0.55, 0.2, 1], [0, 0, 0, 0.55]


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "UIRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def at(x, y, w, h):
    """An element of w x h canvas units centred at (x, y) as fractions of the parent."""
    return rect((x, y), (x, y), (0, 0), (w, h))


def fill():
    return rect((0, 0), (1, 1))


def node(name, components, children=(), active=True, tag=None):
    n = {"name": name, "components": components, "children": list(children)}
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    return n


def panel(name, placement, color=DARK, children=(), active=True, raycast=True, tag=None):
    return node(name, [placement, {"type": "Image", "color": color, "raycastTarget": raycast}], children, active, tag)


def text(name, placement, content, size=44, color=WHITE, bold=False, align="MiddleCenter"):
    return node(name, [placement, {"type": "Text", "text": content, "fontSize": size, "color": color,
                                   "bold": bold, "alignment": align, "raycastTarget": False}])


def button(name, placement, label="", color=ACCENT, active=True, sprite=None):
    image = {"type": "Image", "color": color}
    if sprite:
        image["sprite"] = sprite
    children = [text(name + "Label", fill(), label, 40)] if label else []
    return node(name, [placement, image, {"type": "Button"}], children, active)


def view(name, controller, children, sort_order=10, tag=None, inner_canvas=False):
    root_components = [{"type": "Canvas", "sortOrder": sort_order},
                       {"type": "CanvasScaler", "referenceResolution": REFERENCE, "matchWidthOrHeight": 0.5},
                       fill(), {"type": controller}]
    if inner_canvas:
        # The home view hides its content by deactivating this inner canvas; the view object stays.
        children = [node(name + "Canvas", [{"type": "Canvas", "sortOrder": sort_order}, fill()], children)]
    root = {"name": name, "components": root_components, "children": children}
    if tag:
        root["tag"] = tag
    return root


def sheet(name, controller, title, extra=(), sort_order=20, close="_closeButton", tag=None):
    """A full-width sheet with a title, some content and a close button."""
    return view(name, controller, [
        panel("_background", fill(), DIM),
        panel("mainCanvas", rect((0, 0), (1, 0.7), (0, 0), (0, 0), (0.5, 0)), DARK, [
            text("_title", rect((0, 1), (1, 1), (0, -90), (-80, 120), (0.5, 1)), title, 56, bold=True),
            *extra,
            button(close, at(0.9, 0.95, 110, 110), "X"),
        ]),
    ], sort_order, tag)


VIEWS = {
    "SplashScreen": view("SplashScreen", "SplashScreenController", [
        panel("_background", fill(), [0.05, 0.05, 0.08, 1]),
        text("_logo", at(0.5, 0.7, 900, 200), "Velmora", 120, ACCENT, True),
        panel("AboutThisAppPanel", at(0.5, 0.35, 920, 900), DARK, [
            text("AboutThisAppText", rect((0, 0.3), (1, 1), (0, 0), (-80, -80)),
                 "Velmora places life-size monuments around you. Stay aware of your surroundings while you explore.",
                 42),
            button("AboutThisAppNextButton", at(0.5, 0.12, 600, 140), "Next"),
        ]),
    ], 50),
    "CardOnboardingImageQUON": view("CardOnboardingImageQUON", "OnboardingViewControllerQUON", [
        panel("_background", fill(), [0.05, 0.05, 0.08, 1]),
        node("cards", [fill()], [
            panel("card0", fill(), DARK, [text("card0Text", at(0.5, 0.6, 900, 400), "Scan the markers of the exhibition", 52)]),
            panel("card1", rect((1, 0), (2, 1)), DARK, [text("card1Text", at(0.5, 0.6, 900, 400), "Monuments appear on their pedestals", 52)]),
            panel("card2", rect((2, 0), (3, 1)), DARK, [text("card2Text", at(0.5, 0.6, 900, 400), "Tap a monument to hear its story", 52)]),
        ]),
        node("progressDots", [at(0.5, 0.12, 300, 40)]),
        button("skipButton", at(0.85, 0.94, 240, 110), "Skip"),
        button("forwardButton", at(0.8, 0.06, 280, 120), "Next"),
        button("previousButton", at(0.2, 0.06, 280, 120), "Back"),
    ], 55),
    "CardOnboardingImageRecog": view("CardOnboardingImageRecog", "OnboardingViewController", [
        panel("_background", fill(), DARK), button("skipButton", at(0.85, 0.94, 240, 110), "Skip")], 40),
    "CardOnboardingEvents": view("CardOnboardingEvents", "OnboardingViewControllerEvents", [
        panel("_background", fill(), DARK), button("skipButton", at(0.85, 0.94, 240, 110), "Skip")], 40),
    "HomeView": view("HomeView", "HomeViewController", [
        button("ButtonQuickAdd", at(0.5, 0.16, 260, 260), "+"),
        button("ButtonScan", at(0.5, 0.16, 260, 260), "Scan"),
        panel("_floatingCard", at(0.5, 0.55, 860, 520), DARK, [
            text("_floatingCardText", at(0.5, 0.75, 760, 200), "New here? Watch how the exhibition works.", 42),
            button("_quonExhibitButton", at(0.3, 0.25, 340, 120), "Exhibit"),
            button("_monumentMarkersButton", at(0.7, 0.25, 340, 120), "Markers"),
        ]),
        button("ButtonRecord", at(0.82, 0.16, 170, 170), "REC", [0.8, 0.15, 0.15, 1], active=False),
        panel("HalfUnclickablePanel", rect((0, 0.5), (1, 1)), [0, 0, 0, 0.01], active=False),
    ], 10, inner_canvas=True),
    "NavigationView": view("NavigationView", "NavigationViewController", [
        panel("_bar", rect((0, 0), (1, 0), (0, 0), (0, 170), (0.5, 0)), DARK, [
            button("_placeButton", at(0.2, 0.5, 300, 120), "Place"),
            button("_scanButton", at(0.5, 0.5, 300, 120), "Scan"),
            button("_menuButton", at(0.83, 0.5, 220, 120), "Menu"),
        ]),
    ], 12),
    "Utilities": view("Utilities", "UtilitiesViewController", [
        node("canvas", [fill()], [
            node("EditLearnToggler", [at(0.88, 0.86, 170, 90)], [
                button("EditLearnButton", fill(), "Learn"),
            ]),
            button("HelpButton", at(0.93, 0.78, 110, 110), "?"),
            button("settingsButton", at(0.93, 0.72, 110, 110), "S"),
            button("ToggleAudioButton", at(0.93, 0.66, 110, 110), ""),
            panel("AudioStatusImage", at(0.93, 0.66, 80, 80), WHITE, raycast=False),
            button("ButtonResetAR", at(0.93, 0.60, 110, 110), "R", active=False),
            node("ResetImageRecogHolder", [at(0.93, 0.60, 110, 110)], [
                button("ResetButton_ImageRecog", fill(), "R"),
            ], active=False),
            panel("backgroundPanel", fill(), DIM, active=False),
            panel("UnclickablePanel", fill(), [0, 0, 0, 0.01], active=False),
            panel("HalfUnclickablePanel", rect((0, 0.5), (1, 1)), [0, 0, 0, 0.01], active=False),
            panel("switchLearnToEditTooltip", at(0.6, 0.86, 560, 200), DARK, [
                button("switchLearnToEdit", at(0.5, 0.3, 300, 90), "OK")], active=False),
            panel("openLearnTooltip", at(0.6, 0.78, 560, 200), DARK, [
                button("openLearnButton", at(0.5, 0.3, 300, 90), "OK")], active=False),
            panel("recordTooltip", at(0.6, 0.25, 560, 200), DARK, [
                button("RecordOkButton", at(0.5, 0.3, 300, 90), "OK")], active=False),
        ]),
    ], 14, tag="Utilities"),
    "MenuView": sheet("MenuView", "MenuViewController", "Menu", [
        button("_shareAppButton", at(0.5, 0.75, 700, 120), "Share the app"),
        button("_aboutButton", at(0.5, 0.62, 700, 120), "About"),
        button("_settingsButton", at(0.5, 0.49, 700, 120), "Settings"),
        button("_donateButton", at(0.5, 0.36, 700, 120), "Donate"),
        button("_privacyPolicyButton", at(0.5, 0.23, 700, 120), "Privacy policy"),
    ], 30, close="_backButton"),
    "YesNoModal": view("YesNoModal", "YesNoModalViewController", [
        panel("_background", fill(), DIM),
        panel("_modal", at(0.5, 0.5, 880, 600), DARK, [
            text("PromptText", at(0.5, 0.68, 780, 260), "Are you sure?", 46),
            button("ButtonYes", at(0.28, 0.2, 320, 120), "Yes"),
            button("ButtonNo", at(0.72, 0.2, 320, 120), "No"),
        ]),
    ], 60),
    "OpenPhoneSettingsView": sheet("OpenPhoneSettingsView", "OpenPhoneSettingsController", "Camera access", [
        text("prompt", at(0.5, 0.6, 860, 300), "Velmora needs the camera. Allow camera access in Settings.", 42),
        button("openSettingsButton", at(0.5, 0.3, 600, 130), "Open settings"),
    ], 70),
    "OpenGallerySettingsView": sheet("OpenGallerySettingsView", "OpenGallerySettingsController", "Photo access", [
        text("prompt", at(0.5, 0.6, 860, 300), "Allow photo access in Settings to save your captures.", 42),
        button("openSettingsButton", at(0.5, 0.3, 600, 130), "Open settings"),
    ], 70, close="denyButton"),
    "OpenMicrophoneSettingsView": sheet("OpenMicrophoneSettingsView", "OpenMicrophoneSettingsController", "Microphone", [
        text("prompt", at(0.5, 0.6, 860, 300), "", 42),
        button("openSettingsButton", at(0.5, 0.3, 600, 130), "Open settings"),
    ], 70, close="denyButton"),
    "SettingsView": sheet("SettingsView", "SettingsMenuViewController", "Settings", [
        node("Content", [fill()], [
            button("toggleVisualEditButton", at(0.75, 0.7, 200, 90)),
            button("toggleSpatialAudioButton", at(0.75, 0.55, 200, 90)),
            button("toggleAnimationsButton", at(0.75, 0.4, 200, 90)),
        ]),
    ], 30, close="BackgroundButton"),
    "NewSettingsMenu": sheet("NewSettingsMenu", "NewSettingsMenuController", "Settings", [], 30),
    "TutorialView": view("TutorialView", "TutorialViewController", [
        node("_promptHolder", [fill()]),
    ], 45, tag="Tutorial"),
    "PromptView": view("PromptView", "PromptViewController", [
        panel("_bubble", at(0.5, 0.5, 800, 260), DARK, [text("_promptText", fill(), "", 40)]),
        panel("_carot", at(0.5, 0.44, 60, 60), DARK),
    ], 46),
    "GestureHelp": sheet("GestureHelp", "GestureHelpController", "Gestures", [], 35),
    "LearnHelp": sheet("LearnHelp", "LearnHelpController", "Learn", [], 35),
    "VideoTutorialView": sheet("VideoTutorialView", "VideoTutorialViewController", "Tutorial", [
        panel("_videoSurface", at(0.5, 0.5, 900, 506), [0, 0, 0, 1], raycast=False)], 55),
    "PlacementView": view("PlacementView", "PlacementViewController", [
        text("_promptText", at(0.5, 0.85, 900, 140), "Point at the floor", 44),
        button("_confirmButton", at(0.5, 0.14, 260, 260), "Place"),
        button("_backButton", at(0.12, 0.94, 130, 110), "<"),
    ], 15),
    "EditModeView": view("EditModeView", "EditModeController", [
        node("_editButtons", [fill()], [
            button("_moveButton", at(0.2, 0.14, 200, 120), "Move"),
            button("_rotateButton", at(0.4, 0.14, 200, 120), "Turn"),
            button("_scaleButton", at(0.6, 0.14, 200, 120), "Size"),
            button("_deleteButton", at(0.8, 0.14, 200, 120), "Delete"),
        ], active=False),
        button("_confirmButton", at(0.5, 0.26, 300, 120), "Done"),
    ], 15),
    "ImageScanView": view("ImageScanView", "ImageScanController", [
        text("_scanPromptText", at(0.5, 0.85, 900, 140), "Point the camera at a marker", 44),
        panel("_scanFrame", at(0.5, 0.5, 700, 700), [1, 1, 1, 0.15], raycast=False),
        button("_backButton", at(0.12, 0.94, 130, 110), "<"),
    ], 15),
    "QuickAddView": view("QuickAddView", "QuickAddViewController", [
        button("backgroundbutton", fill(), "", [0, 0, 0, 0.4]),
        panel("mainCanvas", rect((0, 0), (1, 0.75), (0, 0), (0, 0), (0.5, 0)), DARK, [
            text("_KeepExploringContainerHeader", rect((0, 1), (1, 1), (0, -80), (-80, 100), (0.5, 1)),
                 "Keep exploring", 50, bold=True),
            node("_KeepExploringContainer", [rect((0, 0), (1, 0.9))]),
        ]),
    ], 20),
    "BrowseView": sheet("BrowseView", "BrowseViewController", "", [], 25),
    "BrowseOuter": view("BrowseOuter", "OuterBrowseController", [
        panel("_outerBar", rect((0, 0), (1, 0), (0, 0), (0, 220), (0.5, 0)), DARK),
    ], 24),
    "RecordButtonView": view("RecordButtonView", "RecordButtonViewController", [
        button("_recordButton", at(0.82, 0.16, 170, 170), "REC", [0.8, 0.15, 0.15, 1]),
        text("_timestamp", at(0.5, 0.93, 300, 80), "00:00", 40),
    ], 16),
    "ScreenshotView": sheet("ScreenshotView", "ScreenshotViewController", "Screenshot", [], 50),
    "ScreenRecordView": sheet("ScreenRecordView", "ScreenRecViewController", "Recording", [], 50),
    "PromptModalView": view("PromptModalView", "PromptModalController", [
        panel("_promptBackgroundModal", fill(), DIM, active=False),
        panel("_blockerBackgroundModal", fill(), [0, 0, 0, 0.01], active=False),
        panel("_linkertModal", at(0.5, 0.5, 900, 700), DARK, [
            text("_linkertModalTextField", at(0.5, 0.75, 800, 250), "", 44),
            *[button(f"Scale{i}", at(0.14 + 0.18 * (i - 1), 0.3, 140, 140), str(i)) for i in range(1, 6)],
            button("_closeButton", at(0.92, 0.93, 90, 90), "X"),
        ], active=False),
        panel("_thumbsUpDownModal", at(0.5, 0.5, 900, 700), DARK, [
            text("_thumbsUpDownTextField", at(0.5, 0.75, 800, 250), "", 44),
            button("ThumbsUp", at(0.3, 0.3, 220, 160), "Yes"),
            button("ThumbsDown", at(0.7, 0.3, 220, 160), "No"),
            button("_closeButton", at(0.92, 0.93, 90, 90), "X"),
        ], active=False),
        panel("_thumbsUpDownOnBoardModal", at(0.5, 0.5, 900, 700), DARK, [
            text("_thumbsUpDownOnBoardTextField", at(0.5, 0.75, 800, 250), "", 44),
            button("OnBoardThumbsUp", at(0.3, 0.3, 220, 160), "Yes"),
            button("OnBoardThumbsDown", at(0.7, 0.3, 220, 160), "No"),
        ], active=False),
        panel("_textFieldModal", at(0.5, 0.55, 900, 800), DARK, [
            text("_textFieldModalTextField", at(0.5, 0.8, 800, 220), "", 44),
            node("Field", [at(0.5, 0.45, 800, 200), {"type": "Image", "color": [1, 1, 1, 0.1]},
                           {"type": "InputField"}],
                 [text("FieldText", fill(), "", 40, align="UpperLeft")]),
            button("SubmitButton", at(0.5, 0.15, 400, 120), "Send"),
            button("_closeButton", at(0.92, 0.94, 90, 90), "X"),
        ], active=False),
        panel("_afterPromptResponseModal", at(0.5, 0.5, 860, 400), DARK, [
            text("_afterPromptResponseModalModalTextField", fill(), "", 46)], active=False),
        node("_promptCounter", [at(0.5, 0.85, 300, 80)], [
            text("_currentLoadingPromptIndexTextField", at(0.3, 0.5, 100, 80), "1", 40),
            text("_ofText", at(0.5, 0.5, 100, 80), "of", 40),
            text("_loadingPromptCountTextField", at(0.7, 0.5, 100, 80), "1", 40),
        ], active=False),
    ], 65),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, template in VIEWS.items():
        assert template["name"] == name
        (OUT / f"{name}.json").write_text(json.dumps(template, indent=1) + "\n")
    print(f"wrote {len(VIEWS)} view templates to {OUT}")


if __name__ == "__main__":
    main()
