/*
 * Checks the yes/no modal and the two views that send the user to the phone's settings. Modal
 * tests choose a state, open the modal, let one frame pass for its wiring, then read its prompt or
 * press a button. The sounds are counted through the fixture, and the simulated device supplies
 * network reachability and records the settings pages that were requested. Views are expected to
 * be gone one frame after they are closed, so each closing step is followed by a frame.
 */
#include "ShellFixture.h"
#include "engine/ui/Text.h"
#include "platform/SystemSettings.h"
#include "platform/sim/SimAppLifecycle.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimNetwork.h"
#include "platform/sim/SimSystemSettings.h"
#include "ui/ButtonOpenPhoneSettings.h"
#include "ui/OpenMicrophoneSettingsController.h"
#include "ui/OpenPhoneSettingsController.h"
#include "ui/YesNoModalViewController.h"

namespace velmora {
namespace {

using ModalState = YesNoModalViewController::ModalState;

using AppMode = ApplicationManager::AppMode;

class ConfirmationModalTest : public testing::ShellFixture {
protected:
  // Opens the modal for that purpose and lets it wire itself.
  YesNoModalViewController& Open(ModalState state) {
    // The state has to be set before the modal is wired, because a modal that is already open
    // keeps the prompt and sounds of the state it was wired with.
    Views().SetModalState(state);
    Views().LoadYesNoModal();
    Frames(1);
    YesNoModalViewController* modal = Views().GetUI_YesNoModal();
    EXPECT_NE(modal, nullptr);
    return *modal;
  }
  void Close() {
    // The modal may already be gone, for instance after a button closed it, so a missing one is
    // accepted.
    if (YesNoModalViewController* modal = Views().GetUI_YesNoModal())
      modal->DestroyThisView();
    Frames(1);
  }
};

TEST_F(ConfirmationModalTest, AsksWhatItsStateSays) {
  struct Case {
    ModalState state;
    AppMode mode;
    bool online;
    // A pointer to member, so that the expected text is read from the opened modal itself and
    // follows whatever prompt was authored for it.
    std::string YesNoModalViewController::*prompt; // nullptr: the network text
  };
  // ClearARSpace appears once per mode because its prompt depends on the mode, and ProcessingGCA
  // appears online and offline because a missing network replaces its prompt.
  const Case cases[] = {
      {ModalState::Default, AppMode::Gallery, true, &YesNoModalViewController::DefaultPrompt},
      {ModalState::DeleteMonument, AppMode::Gallery, true, &YesNoModalViewController::DeleteMonumentPrompt},
      {ModalState::ClearARSpace, AppMode::Gallery, true, &YesNoModalViewController::ResetARPrompt},
      {ModalState::ClearARSpace, AppMode::ImageRecognition, true,
       &YesNoModalViewController::ImageRecognitionResetPrompt},
      {ModalState::ResetGCA, AppMode::Gallery, true, &YesNoModalViewController::ResetGCAPrompt},
      {ModalState::SaveExitGCA, AppMode::Gallery, true, &YesNoModalViewController::SaveAndExitPrompt},
      {ModalState::ProcessingGCA, AppMode::Gallery, true, &YesNoModalViewController::CancelGCAPrompt},
      {ModalState::ProcessingGCA, AppMode::Gallery, false, nullptr},
  };
  for (const Case& c : cases) {
    // Mode and reachability are set before opening, since the prompt is chosen while the modal
    // wires itself.
    App().SetCurrentAppMode(c.mode);
    device->Network().SetReachable(c.online);
    YesNoModalViewController& modal = Open(c.state);
    ASSERT_TRUE(modal.PromptText);
    const std::string expected = c.prompt ? modal.*c.prompt : YesNoModalViewController::kNoNetworkPrompt;
    // Without this check, a prompt that was never filled in would match an empty text on screen
    // and the comparison below would pass.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(modal.PromptText->text, expected) << ToString(c.state) << " " << ToString(c.mode);
    Close();
  }
}

TEST_F(ConfirmationModalTest, AuthoredPromptsReplaceTheDefaults) {
  YesNoModalViewController& modal = Open(ModalState::ClearARSpace);
  EXPECT_EQ(modal.ImageRecognitionResetPrompt, "Remove every monument you found by scanning?");
}

TEST_F(ConfirmationModalTest, YesAndNoPlayTheirSoundsAndClose) {
  struct Case {
    ModalState state;
    bool yes;
    const char* sound;
  };
  // The two ClearARSpace rows differ only in the button: Yes plays the sound of the state, while
  // No plays the basic one.
  for (const Case& c : {Case{ModalState::ClearARSpace, true, "PlaySFXClearARSpace"},
                        Case{ModalState::ResetGCA, true, "PlaySFXDeleteMonument"},
                        Case{ModalState::SaveExitGCA, true, "PlaySFXDeleteMonument"},
                        Case{ModalState::Default, true, "PlaySFXBasicButton"},
                        Case{ModalState::ClearARSpace, false, "PlaySFXBasicButton"}}) {
    YesNoModalViewController& modal = Open(c.state);
    // Counts add up over the whole loop, and PlaySFXBasicButton is expected in two rows, so each
    // row checks for exactly one more than before.
    const std::size_t before = CountSound(c.sound);
    Press(c.yes ? modal.ButtonYes.Get() : modal.ButtonNo.Get());
    EXPECT_EQ(CountSound(c.sound), before + 1) << ToString(c.state);
    Frames(1);
    EXPECT_EQ(Views().GetUI_YesNoModal(), nullptr) << ToString(c.state);
  }
}

TEST_F(ConfirmationModalTest, ALaterStateDoesNotRewireAnOpenModal) {
  YesNoModalViewController& modal = Open(ModalState::Default);
  // Changed only after the modal was wired for Default. Both the prompt and the sound of Yes must
  // still belong to Default, which keeps the question shown and the action taken in step.
  Views().SetModalState(ModalState::ClearARSpace);
  Frames(1);
  EXPECT_EQ(modal.PromptText->text, modal.DefaultPrompt);
  Press(modal.ButtonYes.Get());
  EXPECT_EQ(CountSound("PlaySFXClearARSpace"), 0u);
}

TEST_F(ConfirmationModalTest, SettingsButtonAsksForTheApplicationDetailsPage) {
  Views().LoadOpenPhoneSettingsView();
  Frames(1);
  OpenPhoneSettingsController* view = Views().GetUI_OpenPhoneSettingsController();
  ASSERT_NE(view, nullptr);
  auto* opener = view->Object().GetComponentInChildren<ButtonOpenPhoneSettings>(true);
  ASSERT_NE(opener, nullptr);
  Press(opener->_button.Get());
  const auto& started = device->SystemSettings().Started();
  // Exactly one request may be recorded; the checks below then read its fields from the first
  // entry.
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].action, "android.settings.APPLICATION_DETAILS_SETTINGS");
  // The package name comes from the simulated device, so the page requested is the one for this
  // app and not a fixed name.
  EXPECT_EQ(started[0].data, "package:" + device->Lifecycle().PackageName());
  EXPECT_EQ(started[0].category, "android.intent.category.DEFAULT");
  EXPECT_EQ(started[0].flags, 268435456);

  Press(view->_closeButton.Get());
  Frames(1);
  EXPECT_EQ(Views().GetUI_OpenPhoneSettingsController(), nullptr);
}

TEST_F(ConfirmationModalTest, MicrophoneViewShowsTheAndroidTextAndDenyCloses) {
  Views().LoadOpenMicrophoneSettingsView();
  Frames(1);
  OpenMicrophoneSettingsController* view = Views().GetUI_OpenMicrophoneSettingsController();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->prompt);
  // The escape is a typographic apostrophe; a plain one in the view's text would fail this exact
  // comparison.
  EXPECT_EQ(view->prompt->text, "To record app audio with your screen recording, you\u2019ll need to allow "
                                "Microphone access in Settings.");
  Press(view->denyButton.Get());
  Frames(1);
  EXPECT_EQ(Views().GetUI_OpenMicrophoneSettingsController(), nullptr);
}

} // namespace
} // namespace velmora
