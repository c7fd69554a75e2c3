from layout import *  # noqa: F401,F403

# The two main buttons sit in holders: the holder is what the controller shows or hides.
TEMPLATE = view("HomeView", "HomeViewController", [
    node("QuickAddHolder", [at(0.5, 0.16, 260, 260)], [button("ButtonQuickAdd", fill(), "+")]),
    node("ScanHolder", [at(0.5, 0.16, 260, 260)], [button("ButtonScan", fill(), "Scan")]),
    # Shown only in ImageRecognition mode, by the controller, until dismissed.
    card("_floatingCard", at(0.5, 0.55, 860, 520), DARK, active=False, children=[
        text("_floatingCardText", at(0.5, 0.75, 760, 200), "New here? Watch how the exhibition works.", 42),
        button("_quonExhibitButton", at(0.3, 0.22, 340, TOUCH), "Exhibit"),
        button("_monumentMarkersButton", at(0.7, 0.22, 340, TOUCH), "Markers"),
    ]),
    panel("HalfUnclickablePanel", rect((0, 0.5), (1, 1)), [0, 0, 0, 0.01], active=False),
], 10, inner_canvas=True)
# The record-button view sits beside the inner canvas: hiding the home view's content while recording
# leaves the button (still held) and the recording time on screen.
TEMPLATE["children"].append(record_button("ButtonRecord", at(0.82, 0.16, 170, 170), active=False))
