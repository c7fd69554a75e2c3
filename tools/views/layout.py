"""The small layout language of the view templates: elements as nested dictionaries in the engine's
template format (docs/ui-templates.md). Positions and sizes are canvas units of a 1080 x 2400 reference."""

REFERENCE = [1080, 2400]

WHITE, DARK, ACCENT, DIM = [1, 1, 1, 1], [0.08, 0.09, 0.12, 0.92], [0.85, 0.55, 0.2, 1], [0, 0, 0, 0.55]
# Sheets are opaque: nothing behind them shows through their text.
SHEET = [0.08, 0.09, 0.12, 1]

# The shapes: cards, modals and sheets have rounded corners and a soft shadow; buttons without a picture
# are pills (a radius above half the height rounds the ends fully) with a lighter shadow.
CARD_RADIUS, BUTTON_RADIUS = 40, 1000
CARD_SHADOW = {"offset": [0, -10], "blur": 40, "color": [0, 0, 0, 0.45]}
SHEET_SHADOW = {"offset": [0, 6], "blur": 36, "color": [0, 0, 0, 0.4]}
BUTTON_SHADOW = {"offset": [0, -4], "blur": 16, "color": [0, 0, 0, 0.3]}
# Single-line labels shrink down to this share of their size rather than run out of their rectangle.
MIN_FONT_SHARE = 0.6
# The least width and height of anything a finger presses: 48 dp on the smallest phone served (720 x 1520
# at 320 dpi, 0.65 px a unit) is 148 units. tests/ui/TouchTargetTest.cpp lays out every view to check.
TOUCH = 150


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


def text(name, placement, content, size=44, color=WHITE, bold=False, align="MiddleCenter", single_line=False):
    """A text; it wraps at its width, or with single_line stays on one line and shrinks to fit."""
    label = {"type": "Text", "text": content, "fontSize": size, "color": color, "bold": bold, "alignment": align,
             "raycastTarget": False}
    if single_line:
        label.update({"wrapping": False, "minFontSize": round(size * MIN_FONT_SHARE)})
    return node(name, [placement, label])


def rounded(element, radius=CARD_RADIUS, shadow=CARD_SHADOW, corners="All"):
    """Gives an element's image rounded corners and a shadow (None: no shadow)."""
    image = next(c for c in element["components"] if c["type"] == "Image")
    image["cornerRadius"] = radius
    if corners != "All":
        image["corners"] = corners
    if shadow:
        image["shadow"] = shadow
    return element


def card(name, placement, color=DARK, children=(), active=True, raycast=True, tag=None):
    """A panel with rounded corners and a shadow: cards, modals, bubbles."""
    return rounded(panel(name, placement, color, children, active, raycast, tag))


def grabber(name="_grabber"):
    """The small rounded bar on top of a sheet that slides."""
    return rounded(panel(name, rect((0.5, 1), (0.5, 1), (0, -22), (140, 12), (0.5, 1)), [1, 1, 1, 0.35],
                         raycast=False), 6, None)


def sheet_panel(name, placement, children=(), slides=False):
    """A sheet's opaque panel resting on the screen's bottom edge: its top corners rounded, a shadow above
    it, and a grabber when it slides."""
    return rounded(panel(name, placement, SHEET, list(children) + [grabber()] if slides else children),
                   CARD_RADIUS, SHEET_SHADOW, "Top")


def button(name, placement, label="", color=ACCENT, active=True, sprite=None, label_color=WHITE):
    image = {"type": "Image", "color": color}
    if sprite:
        image["sprite"] = sprite
    elif len(color) < 4 or color[3] >= 0.5:
        # A pill (a square button a circle); see-through backdrop buttons and pictures keep their shape.
        image.update({"cornerRadius": BUTTON_RADIUS, "shadow": BUTTON_SHADOW})
    children = [text(name + "Label", rect((0, 0), (1, 1), (0, 0), (-24, 0)), label, 40, label_color,
                     single_line=True)] if label else []
    return node(name, [placement, image, {"type": "Button"}], children, active)


def onboarding_picture(name, art):
    """The picture of an onboarding card (tools/views/onboarding_art.py draws it), above the card's text."""
    return node(name, [at(0.5, 0.64, 720, 720), {"type": "Image", "color": WHITE, "sprite": "onboarding/%s.png" % art,
                                                 "preserveAspect": True, "raycastTarget": False}])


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
        sheet_panel("mainCanvas", rect((0, 0), (1, 0.7), (0, 0), (0, 0), (0.5, 0)), [
            text("_title", rect((0, 1), (1, 1), (0, -90), (-80, 120), (0.5, 1)), title, 56, bold=True),
            *extra,
            button(close, at(0.9, 0.95, TOUCH, TOUCH), "X"),
        ]),
    ], sort_order, tag)


RED, CYAN, INK = [0.86, 0.27, 0.27, 1], [224 / 255, 241 / 255, 242 / 255, 1], [0.1, 0.1, 0.12, 1]


def switch(name, placement, component="ButtonToggle", active=True, on="On", off="Off", label_size=30, **props):
    """A two-position switch. The element is the hit area (a clear image, the button and the switch
    component), at least TOUCH units each way; its child "track" is the bar the switch recolours and the
    track's child "dot" the knob that slides between x = -50 and x = 50. The track's two labels lie under
    the knob's two resting places, so the one left showing names the state: `on` while the knob is on
    the right, `off` while it is on the left; each must fit under the 80 unit knob."""
    toggle = {"type": component, "red": RED, "Cyan": CYAN, "track": "track", **props}
    track = panel("track", at(0.5, 0.5, 200, 90), RED, raycast=False, children=[
        text(name + "On", at(0.25, 0.5, 80, 80), on, label_size, INK, bold=True),
        text(name + "Off", at(0.75, 0.5, 80, 80), off, label_size, WHITE, bold=True),
        panel("dot", at(0.5, 0.5, 80, 80), WHITE, raycast=False),
    ])
    hit = {"type": "Image", "color": [0, 0, 0, 0]}
    return node(name, [placement, hit, {"type": "Button", "transition": "None"}, toggle], [track], active)


def settings_button(name="openSettingsButton"):
    """The button of a permission view that opens this application's page in the system settings."""
    b = button(name, at(0.5, 0.3, 600, TOUCH), "Open settings")
    b["components"].append({"type": "ButtonOpenPhoneSettings"})
    return b


def record_button_children():
    """The record-button view's elements, placed around the button (the view's own rectangle): the
    recording time to its left, the hint bubble above it, the countdown (never driven) over it."""
    return [
        node("ButtonRecord", [fill(), {"type": "Image", "color": WHITE}, {"type": "Button"},
                              {"type": "ButtonScreenRecord"}], [text("ButtonRecordLabel", fill(), "REC", 40, [0.1, 0.1, 0.12, 1], True)]),
        text("TimestampText", rect((0.5, 0.5), (0.5, 0.5), (-300, 0), (300, 90)), "00:00", 56, RED, bold=True),
        text("ScreenRecCountdownText", fill(), "", 72),
        card("RecordPromptBubble", rect((0.5, 0.5), (0.5, 0.5), (-330, 330), (760, 260)), DARK, raycast=False),
        text("RecordPrompt", rect((0.5, 0.5), (0.5, 0.5), (-330, 330), (700, 220)), "", 36),
    ]


def record_button(name, placement, active=True):
    """The record-button view nested in another view, under `name`."""
    return node(name, [placement, {"type": "RecordButtonViewController"}], record_button_children(), active)


def capture_preview(image_name, controls):
    """A capture shown full screen under its controls, with the saved and not-saved banners."""
    return [
        panel("_background", fill(), [0, 0, 0, 1]),
        node(image_name, [fill(), {"type": "Image", "color": WHITE, "raycastTarget": False}]),
        *controls,
        card("saveMessage", at(0.5, 0.5, 700, 140), DARK, raycast=False,
              children=[text("saveMessageText", fill(), "Saved to your gallery", 44)]),
        card("unsaveMessage", at(0.5, 0.5, 700, 140), DARK, raycast=False,
              children=[text("unsaveMessageText", fill(), "Not saved", 44)]),
    ]


def help_sheet(name, controller, title, content, sort_order=35):
    """Canvas is the full-screen frame whose height is the slide distance; mainCanvas, the sheet, is as
    tall and rests 250 units low while up, so its panel covers the lower part of the screen. The
    transparent backgroundbutton behind it closes the sheet; hitbox is the strip on top of the panel that
    shows while the sheet is up."""
    return view(name, controller, [
        button("backgroundbutton", fill(), "", [0, 0, 0, 0.35]),
        node("Canvas", [fill()], [
            node("mainCanvas", [fill()], [
                sheet_panel("_sheet", rect((0, 0.1), (1, 0.72)), slides=True, children=[
                    rounded(panel("hitbox", rect((0, 1), (1, 1), (0, 0), (0, 90), (0.5, 1)), [1, 1, 1, 0.08],
                                  raycast=False), CARD_RADIUS, None, "Top"),
                    text("_title", rect((0, 1), (1, 1), (0, -110), (-80, 110), (0.5, 1)), title, 56, bold=True),
                    *content,
                ]),
            ]),
        ]),
    ], sort_order)
