"""The biography card: a full-height card that slides up over the AR view (its top edge at half the screen
when it opens), with the card header and the compact narration player in its top strip, the narration
player with its transcript under it, and the carousel of seven sub-cards. The card's controller fills and
prunes the sub-cards from the selected monument's record; the card swipe drags it between its resting
heights. Controls are at least TOUCH units (48 dp on the smallest phone served); the carousel's progress
dots only show where the reader is (the arrows and swipes move it)."""
from layout import *  # noqa: F401,F403

CARD_BODY = [0.1, 0.1, 0.13, 1]
# Backgrounds per sub-card, in carousel order; the dark ones carry pink dots, the light ones brown.
BACKGROUNDS = [[0.11, 0.13, 0.2, 1], [0.93, 0.89, 0.8, 1], [0.9, 0.86, 0.76, 1], [0.1, 0.2, 0.16, 1],
               [0.2, 0.11, 0.2, 1], [0.94, 0.91, 0.84, 1], [0.08, 0.18, 0.2, 1]]
DARK = [0, 3, 4, 6]
INK = [0.12, 0.1, 0.08, 1]
YELLOW, BLACK, BROWN, PINK = [1, 0.82, 0.25, 1], [0, 0, 0, 1], [0.45, 0.3, 0.18, 1], [0.96, 0.62, 0.72, 1]
CONTROL = TOUCH
CAROUSEL_TOP = 450  # units below the card's top edge
BAR = 150  # the carousel's own top bar: its dots and arrows, above the sub-cards


def top(y, h, x=0.5, w=None, pivot_y=1):
    """An element hanging from the parent's top edge: centred at x (fraction), y units down."""
    if w is None:
        return rect((0, 1), (1, 1), (0, -y), (0, h), (0.5, pivot_y))
    return rect((x, 1), (x, 1), (0, -y), (w, h), (0.5, pivot_y))


def row(h):
    """A child of a vertical layout: its height, the layout's width."""
    return rect((0, 1), (0, 1), (0, 0), (960, h), (0, 1))


def label(name, h, content, size, color, bold=False, align="UpperLeft", extra=()):
    n = node(name, [row(h), {"type": "Text", "text": content, "fontSize": size, "color": color, "bold": bold,
                             "alignment": align, "raycastTarget": False}])
    n["components"].extend(extra)
    return n


def picture(name, w, h, color=WHITE, clickable=False, extra_children=()):
    comps = [rect((0, 1), (0, 1), (0, 0), (w, h), (0, 1)), {"type": "Image", "color": color, "preserveAspect": True}]
    if clickable:
        comps.append({"type": "Button"})
    return node(name, comps, extra_children)


def link_button(name, text_label, active=True):
    b = rounded(node(name, [rect((0, 1), (0, 1), (0, 0), (480, CONTROL), (0, 1)), {"type": "Image", "color": ACCENT},
                            {"type": "Button"}], [text(name + "Label", fill(), text_label, 44, bold=True)]),
                BUTTON_RADIUS, BUTTON_SHADOW)
    if not active:
        b["active"] = False
    return b


def scroll(name, color, rows):
    """A sub-card's vertical scroll area over the whole sub-card, its rows stacked from the top."""
    return node(name, [rect((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Image", "color": [0, 0, 0, 0]},
                       {"type": "Mask", "showMaskGraphic": False},
                       {"type": "ScrollArea", "content": "Content", "vertical": True}], [
        node("Content", [rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
                         {"type": "VerticalLayout", "spacing": 28, "fitHeight": True,
                          "padding": [60, 60, 40, 200]}], rows)])


def sub_card(index, name, rows):
    color = WHITE if index in DARK else INK
    return node(name, [rect((0, 0), (1, 1), (1080 * index, 0), (0, 0))],
                [scroll(name + "Scroll", color, rows(color))])


def biography(c):
    return [picture("bioPortrait", 480, 480, clickable=True),
            picture("partnerLogo", 260, 100, [1, 1, 1, 0.9]),
            label("nameText", 260, "", 100, c, bold=True),
            label("locationText", 90, "", 60, c),
            label("dateText", 90, "", 60, c),
            label("descriptionText", 900, "", 60, c, extra=[{"type": "OpenHyperlinks"}])]


def artifact(n):
    def rows(c):
        p = f"artifact{n}"
        return [label(p + "Title", 150, "Artifact", 100, c, bold=True),
                picture(p + "Picture", 500, 500, clickable=True),
                link_button(p + "LinkButton", "Learn more"),
                link_button(p + "Magnifier", "Look closer"),
                picture(p + "QR", 360, 360),
                label(p + "Description", 300, "", 60, c),
                label(p + "Overflow", 10, "", 60, c),
                label(p + "Prompt", 240, "", 60, c)]
    return rows


def zoomin(c):
    return [label("zoominTitle", 150, "Zoom in", 100, c, bold=True), label("zoominText", 700, "", 60, c)]


def playlist(c):
    return [label("playlistTitle", 260, "", 100, c, bold=True),
            node("playlistList", [row(10), {"type": "VerticalLayout", "spacing": 16, "fitHeight": True}]),
            link_button("playlistButton", "Open the playlist")]


def extend_learning(c):
    def kind(title, list_name, heading):
        return [label(title, 110, heading, 80, c, bold=True),
                node(list_name, [row(10), {"type": "VerticalLayout", "spacing": 24, "fitHeight": True}])]
    return [label("extendTitle", 150, "Keep learning", 100, c, bold=True),
            *kind("readingTitle", "readingList", "Read"),
            *kind("listeningTitle", "listeningList", "Listen"),
            *kind("watchingTitle", "watchingList", "Watch")]


def get_involved(c):
    return [label("getInvolvedTitle", 150, "Get involved", 100, c, bold=True),
            label("GetInvolvedTagLine", 160, "", 60, c),
            node("getInvolvedList", [row(10), {"type": "VerticalLayout", "spacing": 30, "fitHeight": True}])]


SUB_CARDS = [("Biography", biography), ("Artifact1", artifact(1)), ("Artifact2", artifact(2)),
             ("Zoomin", zoomin), ("Playlist", playlist), ("ExtendLearning", extend_learning),
             ("GetInvolved", get_involved)]


def resource_entry():
    """One reading, listening or watching entry: cover, title, description, link button, QR code."""
    return node("ResourceEntry", [row(420), {"type": "ExtendResourceController"}], [
        node("image", [rect((0, 1), (0, 1), (0, 0), (260, 340), (0, 1)), {"type": "Image", "color": WHITE}]),
        node("Title", [rect((0, 1), (0, 1), (290, 0), (670, 110), (0, 1)),
                       {"type": "Text", "text": "", "fontSize": 80, "color": [0.5, 0.5, 0.5, 1], "bold": True,
                        "raycastTarget": False}]),
        node("Description", [rect((0, 1), (0, 1), (290, -110), (670, 150), (0, 1)),
                             {"type": "Text", "text": "", "fontSize": 60, "color": [0.5, 0.5, 0.5, 1],
                              "raycastTarget": False}]),
        rounded(node("button", [rect((0, 1), (0, 1), (290, -270), (320, CONTROL), (0, 1)),
                                {"type": "Image", "color": ACCENT}, {"type": "Button"}],
                     [text("buttonLabel", fill(), "Open", 44, bold=True)]), BUTTON_RADIUS, BUTTON_SHADOW),
        node("QR_Code", [rect((0, 1), (0, 1), (640, -260), (160, 160), (0, 1)), {"type": "Image", "color": WHITE}],
             active=False),
    ])


def module():
    """One get-involved module: header, logo, body and its learn-more button."""
    return node("GetInvolvedModule", [row(560), {"type": "GetInvolvedModuleController"}], [
        node("_sectionHeaderTextField", [rect((0, 1), (0, 1), (0, 0), (960, 110), (0, 1)),
                                         {"type": "Text", "text": "", "fontSize": 70, "color": WHITE, "bold": True,
                                          "raycastTarget": False}]),
        node("_logoImage", [rect((0, 1), (0, 1), (0, -120), (200, 200), (0, 1)),
                            {"type": "Image", "color": WHITE, "preserveAspect": True}]),
        node("_sectionBodyTextField", [rect((0, 1), (0, 1), (230, -120), (730, 260), (0, 1)),
                                       {"type": "Text", "text": "", "fontSize": 50, "color": WHITE,
                                        "raycastTarget": False}]),
        rounded(node("_learnMoreButton", [rect((0, 1), (0, 1), (0, -400), (420, CONTROL), (0, 1)),
                                          {"type": "Image", "color": ACCENT}, {"type": "Button"}],
                     [text("_learnMoreLabel", fill(), "Learn more", 44, bold=True)]), BUTTON_RADIUS, BUTTON_SHADOW),
    ])


def playlist_entry():
    return node("PlaylistEntry", [row(100)], [
        node("playlistEntryText", [fill(), {"type": "Text", "text": "", "fontSize": 60, "color": WHITE,
                                            "raycastTarget": False}])])


def round_button(name, placement, glyph, color=ACCENT, active=True):
    return rounded(node(name, [placement, {"type": "Image", "color": color}, {"type": "Button"}],
                        [text(name + "Glyph", fill(), glyph, 56, bold=True)], active), BUTTON_RADIUS, BUTTON_SHADOW)


def mini_player():
    """The compact player in the card's top strip: a ring and a play or pause button."""
    return node("miniAudioPlayer", [top(0, CONTROL, 0.9, CONTROL), {"type": "CanvasGroup", "alpha": 0},
                                    {"type": "MiniAudioPlayer"}], [
        node("fillerFG", [fill(), {"type": "Image", "color": YELLOW, "imageType": "Filled", "fillMethod": "Radial360",
                                   "fillOrigin": "Top", "fillAmount": 0, "raycastTarget": False}]),
        round_button("playButton", fill(), "\u25b6", [0.2, 0.2, 0.25, 1]),
        round_button("pauseButton", fill(), "II", [0.2, 0.2, 0.25, 1], active=False),
    ], active=False)


def player():
    """The narration player: skips, play or pause, the seek bar with the time labels, the transcript."""
    return node("audioPlayerContainer", [top(100, 340)], [
        node("audioPlayer", [fill(), {"type": "AudioSource", "group": "Narration"}, {"type": "AudioPlayer"}], [
            round_button("skipBackwardButton", top(20, CONTROL, 0.28, CONTROL), "-15"),
            round_button("playButton", top(10, 160, 0.5, 160), "\u25b6"),
            round_button("pauseButton", top(10, 160, 0.5, 160), "II", active=False),
            round_button("skipForwardButton", top(20, CONTROL, 0.72, CONTROL), "+15"),
            node("currentTime", [top(185, CONTROL, 0.1, 170), {"type": "Text", "text": "00:00", "fontSize": 40,
                                                              "color": WHITE, "alignment": "MiddleCenter",
                                                              "raycastTarget": False}]),
            node("timeSlider", [top(185, CONTROL, 0.5, 640), {"type": "Image", "color": [1, 1, 1, 0.01]},
                                {"type": "Slider", "fillRect": "Fill", "handleRect": "Handle", "transition": "None"},
                                {"type": "ToggleSideSwipe"}], [
                panel("Track", rect((0, 0.45), (1, 0.55)), [1, 1, 1, 0.25], raycast=False),
                panel("Fill", rect((0, 0.45), (0, 0.55)), YELLOW, raycast=False),
                panel("Handle", rect((0, 0.5), (0, 0.5), (0, 0), (44, 44)), WHITE, raycast=False),
            ]),
            node("remainingTime", [top(185, CONTROL, 0.9, 170), {"type": "Text", "text": "-00:00", "fontSize": 40,
                                                                "color": WHITE, "alignment": "MiddleCenter",
                                                                "raycastTarget": False}]),
        ]),
        node("transcript", [fill(), {"type": "NarrationTranscript"}], [
            round_button("transcriptButton", top(20, CONTROL, 0.9, CONTROL), "Aa", [0.3, 0.3, 0.36, 1]),
        ]),
    ])


def transcript_panel():
    """The narration's text, over the carousel under the player; opened by the player's transcript button."""
    text_box = node("transcriptText", [fill(), {"type": "Text", "text": "", "fontSize": 48, "color": WHITE,
                                                "raycastTarget": False}])
    content = node("transcriptContent", [rect((0, 1), (1, 1), (0, 0), (0, 900), (0.5, 1))], [text_box])
    area = node("transcriptScroll", [rect((0, 0), (1, 1), (0, 0), (-40, -40)), {"type": "Image", "color": [0, 0, 0, 0]},
                                     {"type": "Mask", "showMaskGraphic": False},
                                     {"type": "ScrollArea", "content": "transcriptContent", "vertical": True}], [content])
    return node("transcriptPanel", [top(CAROUSEL_TOP - 10, 560, 0.5, 1000, 1),
                                    {"type": "Image", "color": [0.05, 0.05, 0.07, 0.96]}], [area], active=False)


def carousel():
    return node("carousel", [rect((0, 0), (1, 1), (0, -CAROUSEL_TOP / 2), (0, -CAROUSEL_TOP)),
                             {"type": "SideSwipe", "IsBrowse": True, "allowProgress": True,
                              "contentParent": "contentParent", "progressDotContainer": "progressContainer",
                              "forwardButton": "forwardButton", "previousButton": "previousButton",
                              "isBrowseColor": BROWN,
                              "progressDotPrefab": rounded(node("progressDot", [at(0.5, 0.5, 28, 28),
                                                                                {"type": "Image", "color": BROWN,
                                                                                 "raycastTarget": False}]), 14, None),
                              "DotStates": [{"color": BROWN[:3] + [0.4]}, {"color": BROWN}]}], [
        node("contentParent", [rect((0, 0), (1, 1), (0, -BAR / 2), (0, -BAR))],
             [sub_card(i, name, rows) for i, (name, rows) in enumerate(SUB_CARDS)]),
        node("progressContainer", [top(60, 40)]),
        round_button("previousButton", top(0, CONTROL, 0.08, CONTROL), "<", [0.3, 0.3, 0.36, 0.9]),
        round_button("forwardButton", top(0, CONTROL, 0.92, CONTROL), ">", [0.3, 0.3, 0.36, 0.9]),
    ])


TEMPLATE = view("BrowseView", "BrowseViewController", [
    node("masterCanvas", [fill()], [
        node("TweenCanvas", [rect((0, 0), (1, 1), (0, -4800), (0, 0), (0.5, 0)), {"type": "Image", "color": CARD_BODY},
                             {"type": "Mask", "enabled": False}, {"type": "VerticalSwipe"}], [
            node("Backgrounds", [fill()], [panel(f"Background{i}", fill(), c, raycast=False)
                                           for i, c in enumerate(BACKGROUNDS)]),
            panel("topPanel", top(0, CAROUSEL_TOP + BAR), CARD_BODY, raycast=False),
            rounded(panel("Notch", top(14, 14, 0.5, 160), BROWN, raycast=False), 7, None),
            node("cardHeaderText", [rect((0, 1), (1, 1), (-60, -4), (-240, 96), (0.5, 1)),
                                    {"type": "Text", "text": "", "fontSize": 48, "color": WHITE, "bold": True,
                                     "alignment": "MiddleLeft", "raycastTarget": False}]),
            mini_player(),
            player(),
            carousel(),
            node("swipeUpForMore", [rect((0, 0.5), (1, 0.5), (0, 0), (0, 90), (0.5, 0))], [
                text("swipeUpForMoreText", fill(), "Swipe up for more", 40, [1, 1, 1, 0.8])]),
            transcript_panel(),
        ]),
    ]),
], 25)

card = TEMPLATE["components"][3]
card.update({"subCardWidth": 1080, "darkBackgrounds": [f"Background{i}" for i in DARK],
             "yellow": YELLOW, "black": BLACK, "brown": BROWN, "pink": PINK,
             "playlistEntryPrefab": playlist_entry(), "readingEntryPrefab": resource_entry(),
             "listeningEntryPrefab": resource_entry(), "watchingEntryPrefab": resource_entry(),
             "getInvolvedModulePrefab": module()})
