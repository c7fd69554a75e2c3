"""The quick-add picker: the featured monuments of a live event on top, then a row of three buttons per
catalogued monument. Each button is named by its monument ("Monument07") and carries the monument's
content label and whether its template is built in, as its catalogue record says."""
import json
import pathlib

from layout import *  # noqa: F401,F403

CATALOGUE = pathlib.Path(__file__).resolve().parents[3] / "content" / "catalogue"
# The picker's four action icons, in the controller's IconSprites order: add, download, downloading, delete.
ICONS = [("IconAdd", [0.2, 0.65, 0.3, 1], "+"), ("IconDownload", [0.2, 0.45, 0.85, 1], "\u2193"),
         ("IconDownloading", [0.9, 0.5, 0.15, 1], "\u00d7"), ("IconDelete", [0.8, 0.15, 0.15, 1], "Del")]
CARD, BLACK = [0.95, 0.95, 0.95, 1], [0, 0, 0, 1]
# The card is 320 x 420: the square portrait takes its full width, the name the strip under it.
PORTRAIT_SHARE = 320 / 420
ROW_HEIGHT = 440


def catalogued_monuments():
    """(value name, content label, built in) of every catalogue record, in value order."""
    records = []
    for path in sorted(CATALOGUE.glob("Monument[0-9][0-9].json")):
        record = json.loads(path.read_text())
        records.append((path.stem, record["_assetLabelReference"], bool(record["_prefab"])))
    return records


def icon(name, color, glyph):
    return node(name, [fill(), {"type": "Image", "color": color, "raycastTarget": False}],
                [text(name + "Glyph", fill(), glyph, 56, bold=True)])


def quick_add_button(name, placement, monument="", label="", built_in=False, featured=False, extra=()):
    """The portrait full-bleed over the top of the card, the name once below it, the progress ring with its
    text, and the action icon. The backdrop is the card behind both."""
    shown = ICONS[0] if built_in else ICONS[1]
    component = {"type": "ButtonQuickAdd", "monument": monument, "label": label, "preLoaded": built_in,
                 "isEventFeaturedMonument": featured}
    return node(name, [placement, {"type": "Image", "color": CARD}, {"type": "Button"}, {"type": "OnTouchButton"},
                       component], [
        panel("backdrop", fill(), CARD, [
            panel("portraitImage", rect((0, 1 - PORTRAIT_SHARE), (1, 1)), WHITE, raycast=False)], raycast=False),
        text("TitleText", rect((0, 0), (1, 1 - PORTRAIT_SHARE), (0, 0), (-16, 0)), monument, 34, BLACK),
        node("ProgressText", [at(0.5, 0.6, 260, 80), {"type": "Text", "text": "0%", "fontSize": 44, "color": BLACK,
                                                      "bold": True, "alignment": "MiddleCenter",
                                                      "raycastTarget": False}], active=False),
        node("DownloadProgress", [at(0.77, 0.82, TOUCH, TOUCH)], [
            node("DownloadProgressImage", [fill(), {"type": "Image", "color": ACCENT, "imageType": "Filled",
                                                    "fillMethod": "Radial360", "fillAmount": 0,
                                                    "raycastTarget": False}])], active=False),
        node("plusIconButton", [at(0.77, 0.82, TOUCH, TOUCH), {"type": "Image", "color": shown[1]}, {"type": "Button"}],
             [text("plusIconLabel", fill(), shown[2], 56, bold=True)]),
        *extra,
    ])


def cell(index, y=0.5):
    return at(1 / 6 + index / 3, y, 320, 420)


def monument_rows():
    monuments = catalogued_monuments()
    rows = []
    for first in range(0, len(monuments), 3):
        cells = [quick_add_button(m, cell(i), m, label, built_in)
                 for i, (m, label, built_in) in enumerate(monuments[first:first + 3])]
        rows.append(node(f"MonumentRow{first // 3}", [rect((0, 1), (0, 1), (0, 0), (1000, ROW_HEIGHT))], cells))
    return rows


def featured_section():
    """Three featured buttons; the first also shows the event's copy and hero picture above the row."""
    hero = [panel("FeatImage", at(1.5, 1.55, 1000, 300), [1, 1, 1, 0.1], raycast=False),
            text("FeatCopyText", at(1.5, 1.12, 1000, 90), "", 36)]
    buttons = [quick_add_button(f"FeaturedMonument{i}", cell(i, 0.3), featured=True, extra=hero if i == 0 else ())
               for i in range(3)]
    return node("_ViewMonumentsContainer", [rect((0, 1), (0, 1), (0, 0), (1000, 960))], [
        text("_ViewMonumentsHeader", at(0.5, 0.95, 1000, 80), "Featured", 50, bold=True), *buttons])


rows = monument_rows()
TEMPLATE = view("QuickAddView", "QuickAddViewController", [
    button("backgroundbutton", fill(), "", [0, 0, 0, 0.4]),
    rounded(panel("mainCanvas", rect((0, 0), (1, 0.75), (0, 0), (0, 0), (0.5, 0)), SHEET, [
        panel("downSwipeHitbox", rect((0, 1), (1, 1), (0, 0), (0, 120), (0.5, 1)), [1, 1, 1, 0.02], [
            rounded(panel("_handle", at(0.5, 0.5, 160, 14), [1, 1, 1, 0.5], raycast=False), 7, None)]),
        node("_monumentScroll", [rect((0, 0), (1, 1), (0, -100), (0, -200)), {"type": "Image", "color": [0, 0, 0, 0]},
                                 {"type": "Mask", "showMaskGraphic": False},
                                 {"type": "ScrollArea", "content": "Content", "vertical": True}], [
            node("Content", [rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                             {"type": "VerticalLayout", "spacing": 20, "childAlignment": "Center",
                              "fitHeight": True, "padding": [40, 40, 20, 220]}], [
                featured_section(),
                node("_KeepExploringHeaderRow", [rect((0, 1), (0, 1), (0, 0), (1000, 100))], [
                    text("_KeepExploringContainerHeader", fill(), "Set A Monument", 50, bold=True)]),
                node("_KeepExploringContainer", [rect((0, 1), (0, 1), (0, 0), (1000, ROW_HEIGHT * len(rows))),
                                                 {"type": "VerticalLayout"}], rows),
            ]),
        ]),
        panel("DeleteModeUniversal", rect((0, 0), (1, 0), (0, 0), (0, 190), (0.5, 0)), [0.25, 0.05, 0.05, 0.95], [
            text("DeleteModeText", at(0.35, 0.5, 600, 120), "Delete downloaded monuments", 40),
            button("DeleteModDoneButton", at(0.82, 0.5, 260, TOUCH), "Done"),
        ], active=False),
    ]), CARD_RADIUS, SHEET_SHADOW, "Top"),
    node("IconSprites", [at(0.5, 0.5, 110, 110)], [icon(n, c, g) for n, c, g in ICONS], active=False),
], 20)
