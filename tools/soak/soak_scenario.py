#!/usr/bin/env python3
"""Writes the soak scenario: a visitor who, once a simulated minute, downloads a monument and deletes the
download, places the live event's featured monument, answers its prompt, reads its card, edits it and
clears it away. Every round is padded to the next whole minute, so round k starts at minute k with a new
event "soak-k" (k in three digits), whose first log line "Event path for soak-k" is the soak script's
marker of minute k. The run ends as the event of minute MINUTES arrives.

  soak_scenario.py MINUTES OUT.json
"""
import json
import sys

HOUR_START = 1798016400  # 09:00 UTC on the device's day; the device starts at 10:00
EVENT_END = HOUR_START + 4 * 3600
QUESTIONS = [
    "Would you come back for another evening?",
    "How strongly did this monument speak to you?",
    "Should the village's story be told in schools?",
    "Which figure would you like to meet?",
    "What story should we tell next?",
]


def event(name, start, end):
    return {
        "name": name,
        "startDateTime": {"seconds": start, "nanoseconds": 0},
        "endDateTime": {"seconds": end, "nanoseconds": 0},
        "loadingQuestions": QUESTIONS,
        "geolocationData": [{"id": 1, "name": "Monument07"}, {"id": 2, "name": "Monument08"},
                            {"id": 3, "name": "Monument13"}],
        "featCopy": "Featured this minute",
    }


def tap(view, element, note=None):
    step = {"tap": {"view": view, "element": element}}
    if note:
        step["note"] = note
    return step


def until(expectations, timeout=10, note=None):
    step = {"wait_until": expectations, "timeout": timeout}
    if note:
        step["note"] = note
    return step


FLOOR = {"camera": {"position": [0, 1.4, 0], "euler": [45, 0, 0]}}
BACK = {"camera": {"position": [0, 1.4, 0], "euler": [30, 0, 0]}, "note": "look up to see it whole"}


def round_steps(k):
    eid = "soak-%03d" % k
    steps = []
    if k > 0:
        steps.append(until({"/time": {"gt": 60.0 * k}}, timeout=65, note="round %d starts at minute %d" % (k, k)))
        # The event of the last round ends, a new one begins: its prompts are unanswered again.
        steps.append({"publish_event": event("Minute %d" % (k - 1), HOUR_START - 3600, HOUR_START),
                      "id": "soak-%03d" % (k - 1)})
    steps.append({"publish_event": event("Minute %d" % k, HOUR_START, EVENT_END), "id": eid})
    steps.append(until({"/events/current_event_id": eid, "/events/is_event_currently_happening": True}))
    # Download a monument and delete the download again.
    steps += [
        tap("HomeView", "ButtonQuickAdd"),
        {"frames": 40},
        until({"/downloads/Monument04/button/state": "Undownloaded"}, 5),
        tap("QuickAddView", "Monument04/plusIconButton"),
        until({"/downloads/Monument04/downloaded": True}, 10),
        {"hold": {"view": "QuickAddView", "element": "Monument04"}, "seconds": 1.5},
        {"frames": 2},
        tap("QuickAddView", "Monument04/plusIconButton", "delete the download"),
        until({"/downloads/Monument04/downloaded": False}, 5),
        tap("QuickAddView", "DeleteModDoneButton"),
        {"frames": 3},
        # Place the event's featured monument and answer its prompt.
        until({"/downloads/Monument07/downloaded": True}, 10),
        tap("QuickAddView", "FeaturedMonument0"),
        until({"/app/state": "Placement"}, 3),
        {"wait": 1.0},
        tap("PlacementView", "ButtonConfirm"),
        until({"/views": {"contains": "PromptModalView"}}, 8),
        tap("PromptModalView", "Scale4"),
        until({"/elements/PromptModalView": {"absent": True}}, 8),
        # Read its card: open, swipe, close by tapping the empty room above it.
        {"wait": 0.5},
        BACK,
        {"frames": 2},
        {"tap_monument": "Monument07"},
        until({"/app/state": "Browse"}, 3),
        {"wait": 0.5},
        {"drag": {"from": [900, 300], "to": [300, 300], "seconds": 0.2}},
        {"frames": 20},
        {"camera": {"euler": [-60, 0, 0]}},
        {"frames": 2},
        {"tap": [540, 2050]},
        until({"/app/state": "Home", "/browse": None}, 3),
        BACK,
        {"frames": 2},
        # Edit it: grow and turn it, confirm; then delete it.
        tap("Utilities", "EditLearnButton"),
        {"wait": 0.5},
        {"tap_monument": "Monument07"},
        until({"/app/state": "ModelEdit"}, 2),
        {"pinch": {"centre": [540, 1000], "from": 300, "to": 450, "seconds": 0.5}},
        {"twist": {"centre": [540, 1000], "degrees": 30, "seconds": 0.5}},
        tap("EditModeView", "ButtonConfirm"),
        until({"/app/state": "Home"}, 2),
        # Deleting one monument keeps its name in the placed list, which greys its button out; clearing
        # the space empties the list, so the next round can place it again.
        tap("Utilities", "ButtonResetAR"),
        until({"/views": {"contains": "YesNoModal"}}, 2),
        tap("YesNoModal", "ButtonYes"),
        until({"/ar/monuments": {"count": 0}, "/ar/spawned": [], "/app/state": "Home"}, 3),
        tap("Utilities", "EditLearnButton", "back to learn selection"),
        {"wait": 0.5},
        {"expect": {"/app/select_mode": "Learn"}},
        FLOOR,
    ]
    return steps


def scenario(minutes):
    steps = [
        {"frames": 2},
        # The splash's intro ends at a tap; its about panel shows once the logo has risen.
        tap("SplashScreen", "TapToSkipButton"),
        until({"/splash/panel": "About"}, 2),
        tap("SplashScreen", "AboutThisAppNextButton"),
        {"frames": 2},
        tap("NavigationView", "_placeButton"),
        {"frames": 2},
        FLOOR,
    ]
    for k in range(minutes):
        steps += round_steps(k)
    # The last round's event ends and one more begins at the end of the last minute, then the run quits.
    steps += round_steps(minutes)[:4]
    return {
        "name": "soak",
        "note": "A visitor's round once a minute for %d simulated minutes (tools/soak/soak_scenario.py)." % minutes,
        "prefs": {"FinishOnBoard": 1, "PlaceTutorialComplete": 1, "ScanTutorialComplete": 1,
                  "PostPlacementToolTipAlreadyShown": 1, "EditConfirmedToolTipAlreadyShown": 1,
                  "HowToRecordToolTipAlreadyShown": 1, "FloatingCard": 1},
        "steps": steps,
    }


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[2], "w") as out:
        json.dump(scenario(int(sys.argv[1])), out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
