from layout import *  # noqa: F401,F403


def answer_button(name, placement, label, answer):
    """An answer button: it passes `answer` to the modal when pressed."""
    b = button(name, placement, label)
    b["components"].append({"type": "PromptAnswerButton", "answer": answer})
    return b


TEMPLATE = view("PromptModalView", "PromptModalController", [
    panel("_promptBackgroundModal", fill(), DIM, active=False),
    panel("_blockerBackgroundModal", fill(), [0, 0, 0, 0.01], active=False),
    card("_linkertModal", at(0.5, 0.5, 900, 700), DARK, [
        text("_linkertModalTextField", at(0.5, 0.6, 740, 240), "", 44),
        *[answer_button(f"Scale{i}", at(0.14 + 0.18 * (i - 1), 0.3, TOUCH, TOUCH), str(i), str(i)) for i in range(1, 6)],
        button("_closeButton", at(0.9, 0.885, TOUCH, TOUCH), "X"),
    ], active=False),
    card("_thumbsUpDownModal", at(0.5, 0.5, 900, 700), DARK, [
        text("_thumbsUpDownTextField", at(0.5, 0.6, 740, 240), "", 44),
        answer_button("ThumbsUp", at(0.3, 0.3, 220, TOUCH), "Yes", "Yes"),
        answer_button("ThumbsDown", at(0.7, 0.3, 220, TOUCH), "No", "No"),
        button("_closeButton", at(0.9, 0.885, TOUCH, TOUCH), "X"),
    ], active=False),
    card("_thumbsUpDownOnBoardModal", at(0.5, 0.5, 900, 700), DARK, [
        text("_thumbsUpDownOnBoardTextField", at(0.5, 0.75, 800, 250), "", 44),
        answer_button("OnBoardThumbsUp", at(0.3, 0.3, 220, TOUCH), "Yes", "Yes"),
        answer_button("OnBoardThumbsDown", at(0.7, 0.3, 220, TOUCH), "No", "No"),
    ], active=False),
    card("_textFieldModal", at(0.5, 0.55, 900, 800), DARK, [
        text("_textFieldModalTextField", at(0.45, 0.78, 660, 200), "", 44),
        node("Field", [at(0.5, 0.45, 800, 200), {"type": "Image", "color": [1, 1, 1, 0.1]},
                       {"type": "InputField", "textComponent": "FieldText"}],
             [text("FieldText", fill(), "", 40, align="UpperLeft")]),
        button("SubmitButton", at(0.5, 0.15, 400, TOUCH), "Send"),
        button("_closeButton", at(0.9, 0.9, TOUCH, TOUCH), "X"),
    ], active=False),
    card("_afterPromptResponseModal", at(0.5, 0.5, 860, 400), DARK, [
        text("_afterPromptResponseModalModalTextField", fill(), "", 46)], active=False),
    node("_promptCounter", [at(0.5, 0.85, 300, 80)], [
        text("_currentLoadingPromptIndexTextField", at(0.3, 0.5, 100, 80), "1", 40),
        text("_ofText", at(0.5, 0.5, 100, 80), "of", 40),
        text("_loadingPromptCountTextField", at(0.7, 0.5, 100, 80), "1", 40),
    ], active=False),
], 65)
