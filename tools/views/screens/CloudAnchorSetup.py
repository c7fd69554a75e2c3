from layout import *  # noqa: F401,F403

# The exhibits of an exhibition whose anchors the set-up hosts: the sticker monuments and the wall works.
MONUMENT_ROWS = ["Monument07", "Monument12", "Monument15"]
WALL_ROWS = ["Monument22Canvas", "Monument23Canvas", "Monument24Canvas"]
SHOWN_HISTORY = 40  # ResolveMenuManager::kShownEntries: every record the history keeps
SHADE = [0, 0, 0, 0.5]
LIGHT = [1, 1, 1, 0.12]
GREY = [0.55, 0.58, 0.62, 1]


def status_row(index, exhibit, kind):
    """One exhibit's row; six rows of a finger's height fill the status panel."""
    y = 1 - (index + 0.5) / (len(MONUMENT_ROWS) + len(WALL_ROWS))
    return node("Row_" + exhibit, [at(0.5, y, 900, TOUCH - 6), {"type": "Image", "color": LIGHT, "raycastTarget": False},
                                   {"type": "Gca_Status", kind: exhibit, "resolvedIcon": icon("anchor_live"),
                                    "hostedIcon": icon("anchor_hosted"), "notResolvedIcon": icon("anchor_rescan")}], [
        icon_image("statusIcon", at(0.06, 0.5, 80, 80), "anchor_rescan", GREY),
        text("statusText", at(0.45, 0.5, 620, 100), exhibit + " (rescan)", 38, align="MiddleLeft"),
        button("resetButton", at(0.88, 0.5, 180, TOUCH), "Reset"),
    ])


def history_entry(index):
    """One stored anchor, a row of the history's scrolling list (the layout gives it the list's width)."""
    entry = button("HistoryEntry%d" % index, rect((0, 1), (0, 1), (0, 0), (900, TOUCH), (0, 1)), "", LIGHT,
                   active=False)
    entry["children"] = [text("HistoryEntry%dLabel" % index, rect((0, 0), (1, 1), (0, 0), (-60, 0)), "", 34, align="MiddleLeft")]
    return entry


def page(name, children, components=(), active=False, shade=SHEET):
    """A page above the navigation bar, which stays in the set-up; opaque, so nothing shows through."""
    comps = [rect((0, 0.075), (1, 1))]
    if shade:
        comps.append({"type": "Image", "color": shade})
    return node(name, comps + list(components), children, active)


HOME_PAGE = page("HomePage", [
    text("_homeTitle", at(0.5, 0.8, 900, 140), "Exhibit set-up", 64, bold=True),
    text("_homeHint", at(0.5, 0.7, 800, 160), "Host an anchor for every exhibit, or resolve the anchors saved before.",
         36),
    button("RescanButton", at(0.5, 0.5, 700, TOUCH), "Host exhibits"),
    button("ResolveMenuButton", at(0.5, 0.38, 700, TOUCH), "Resolve saved anchors"),
])

RESOLVE_MENU = page("ResolveMenu", [
    text("_resolveTitle", at(0.5, 0.959, 900, 90), "Saved anchors", 56, bold=True),
    node("HistoryList", [rect((0.05, 0.577), (0.95, 0.919)), {"type": "Image", "color": [0, 0, 0, 0]},
                         {"type": "Mask", "showMaskGraphic": False},
                         {"type": "ScrollArea", "content": "HistoryContent", "vertical": True}], [
        node("HistoryContent", [rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                                {"type": "VerticalLayout", "spacing": 6, "fitHeight": True, "controlChildWidth": True}],
             [history_entry(i) for i in range(SHOWN_HISTORY)]),
    ]),
    node("IdInput", [at(0.5, 0.534, 900, TOUCH), {"type": "Image", "color": LIGHT},
                     {"type": "InputField", "textComponent": "IdInputText"}],
         [text("IdInputText", fill(), "", 34, align="MiddleLeft")]),
    button("ResolveButton", at(0.3, 0.457, 420, TOUCH), "Resolve"),
    button("ResolveMenuBackButton", at(0.72, 0.457, 420, TOUCH), "Back"),
    node("StatusPanel", [rect((0.05, 0.005), (0.95, 0.41))],
         [status_row(i, name, "monument") for i, name in enumerate(MONUMENT_ROWS)] +
         [status_row(len(MONUMENT_ROWS) + i, name, "animation") for i, name in enumerate(WALL_ROWS)]),
], [{"type": "ResolveMenuManager"}])

PRIVACY_PROMPT = page("PrivacyPrompt", [
    text("_privacyTitle", at(0.5, 0.78, 900, 120), "Before you start", 60, bold=True),
    text("_privacyText", at(0.5, 0.62, 800, 360),
         "To host and resolve anchors, pictures of the surroundings are processed by the cloud anchor service. "
         "Nothing else about you is sent.", 38),
    button("LearnMoreButton", at(0.5, 0.45, 600, TOUCH), "Learn more", LIGHT),
    button("PrivacyAgreeButton", at(0.5, 0.32, 600, TOUCH), "Start"),
    button("PrivacyBackButton", at(0.5, 0.2, 600, TOUCH), "Back", LIGHT),
])

AR_VIEW = page("ARView", [
    panel("_instructionBar", rect((0, 0.76), (1, 0.9)), SHADE, raycast=False, children=[
        text("InstructionText", at(0.5, 0.62, 1000, 180), "", 40),
        text("DebugText", at(0.5, 0.2, 1000, 110), "", 28),
    ]),
    text("QualityText", at(0.5, 0.72, 900, 70), "", 34),
    text("TrackingHelpText", at(0.5, 0.66, 1000, 120), "", 36, [1, 0.85, 0.4, 1]),
    panel("NamePanel", at(0.5, 0.3, 900, 170), SHADE, raycast=False, children=[
        node("NameField", [at(0.5, 0.5, 860, TOUCH), {"type": "Image", "color": LIGHT},
                           {"type": "InputField", "textComponent": "NameFieldText"}],
             [text("NameFieldText", fill(), "", 36, align="MiddleLeft")]),
    ]),
    node("AdjustPanel", [rect((0, 0.165), (1, 0.24))], [
        button("RotateLeftButton", at(0.14, 0.5, 220, TOUCH), "Turn L"),
        button("RotateRightButton", at(0.38, 0.5, 220, TOUCH), "Turn R"),
        button("ScaleDownButton", at(0.62, 0.5, 220, TOUCH), "Smaller"),
        button("ScaleUpButton", at(0.86, 0.5, 220, TOUCH), "Larger"),
    ], active=False),
    node("SaveButtons", [rect((0, 0.02), (1, 0.15))], [
        button("SaveButton", at(0.14, 0.5, 230, TOUCH), "Save"),
        button("SaveExitButton", at(0.38, 0.5, 230, TOUCH), "Save & exit"),
        button("ResetButton", at(0.62, 0.5, 230, TOUCH), "Reset", RED),
        button("StatusButton", at(0.86, 0.5, 230, TOUCH), "Status", LIGHT),
    ]),
], [{"type": "ARViewManager"}], shade=None)

TEMPLATE = view("CloudAnchorSetup", "PersistentCloudAnchorsController",
                [HOME_PAGE, RESOLVE_MENU, PRIVACY_PROMPT, AR_VIEW], 11)
