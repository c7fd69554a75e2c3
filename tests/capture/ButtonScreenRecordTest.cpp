/*
 * Drives the record button with simulated presses, frames, permission answers and focus changes,
 * and reads the outcome from its state, the views and the log. A press starts in Screenshot; held
 * long enough it moves to CheckPermission and from there to Recording, RequestPermission or
 * ShowModal, and it ends in Idle. Most steps take effect on a later frame, so the tests step the
 * world between an action and its check.
 */
#include "CaptureFixture.h"

#include "capture/ScreenshotViewController.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Permissions.h"
#include "platform/sim/SimPreferences.h"

namespace velmora {
namespace {

using testing::CaptureFixture;
using State = ButtonScreenRecord::RecordButtonState;

class ButtonScreenRecordTest : public CaptureFixture {};

// Ten frames are a sixth of a second, still inside the hold time, so the release takes the
// picture. The 60 frames stepped later outlast the hold time and would expose a press routine that
// was still running.
TEST_F(ButtonScreenRecordTest, TapShorterThanTheHoldTakesOneScreenshotAndNeverChecksPermission) {
  Down();
  Frames(10);
  EXPECT_EQ(button->GetRecordButtonState(), State::Screenshot);
  Up();
  Frames(2);
  EXPECT_NE(Views().GetUI_Screenshot(), nullptr);
  EXPECT_EQ(CountLogged("[Screen Rec Button State] : Screenshot"), 1u);
  // The pending half of the press routine was stopped with the screenshot.
  Frames(60);
  EXPECT_FALSE(Logged("CheckPermission"));
  EXPECT_FALSE(Logged("Start Recording"));
}

// The routine does not look at the release while it checks: it still enters Recording, which is
// logged, and only on the next frame finds the button let go and falls back to Idle. The
// microphone is granted beforehand, otherwise the path would turn off to the request.
TEST_F(ButtonScreenRecordTest, ReleaseWhileCheckingPermissionRecordsNothing) {
  Grant(platform::MicrophonePermission);
  Down();
  ASSERT_TRUE(StepUntil(State::CheckPermission));
  Up();
  Frames(1);
  EXPECT_TRUE(Logged("[Screen Rec Button State] : Recording"));
  Frames(1);
  EXPECT_EQ(button->GetRecordButtonState(), State::Idle);
  EXPECT_FALSE(Logged("Start Recording"));
  EXPECT_EQ(Views().GetUI_Screenshot(), nullptr);
}

TEST_F(ButtonScreenRecordTest, StateTintsTheButton) {
  engine::Image* image = button->Object().GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  struct Case {
    State state;
    glm::vec4 tint;
  };
  // A grey that none of the tinting states uses. It is put back before each case, so ShowModal and
  // CheckPermission can be seen to leave the colour alone.
  const glm::vec4 previous{0.3f, 0.3f, 0.3f, 1.0f};
  for (const Case& c : {Case{State::Recording, {1, 0, 0, 1}},
                        Case{State::Screenshot, {0.2f, 0.83922f, 0.6f, 1}}, Case{State::Idle, {1, 1, 1, 1}},
                        Case{State::ShowModal, previous}, Case{State::CheckPermission, previous}}) {
    image->color = previous;
    button->SetRecordButtonState(c.state);
    EXPECT_EQ(image->color, c.tint) << ToString(c.state);
    EXPECT_TRUE(Logged("[Screen Rec Button State] : " + std::string(ToString(c.state))));
  }
}

TEST_F(ButtonScreenRecordTest, TimestampCountsMinutesAndSeconds) {
  Grant(platform::MicrophonePermission);
  Down();
  ASSERT_TRUE(StepUntil(State::Recording));
  // Entering the Recording state and starting the recording are separate steps; the start comes
  // one frame later.
  Frames(1);
  ASSERT_TRUE(Logged("Start Recording"));
  EXPECT_EQ(Timestamp(), "00:00");
  struct Mark {
    int seconds;
    const char* text;
  };
  int elapsed = 0;
  for (const Mark& mark :
       {Mark{1, "00:01"}, Mark{59, "00:59"}, Mark{60, "01:00"}, Mark{61, "01:01"}, Mark{125, "02:05"}}) {
    // Marks are absolute seconds, so only the difference is stepped, at 60 frames a second: from
    // 61 to 125 that is 64 * 60 = 3840 frames. The button stays held throughout, which keeps the
    // recording going.
    Frames((mark.seconds - elapsed) * 60);
    elapsed = mark.seconds;
    EXPECT_EQ(Timestamp(), mark.text) << mark.seconds << " s";
  }
}

TEST_F(ButtonScreenRecordTest, FocusReturnStopsTheRecordingOnceAndOpensThePreview) {
  Grant(platform::MicrophonePermission);
  Down();
  ASSERT_TRUE(StepUntil(State::Recording));
  Frames(30);
  // Focus changes are queued and reach the application when a frame runs.
  device->Focus().Queue(false);
  Frames(5);
  EXPECT_FALSE(Logged("Stop Recording")) << "losing focus only notes it";
  device->Focus().Queue(true);
  Frames(1);
  EXPECT_TRUE(Logged("Application went out of focus while recording..."));
  EXPECT_EQ(CountLogged("Stop Recording"), 1u);
  // The pointer is still down when the returning focus ends the recording, so this release arrives
  // with nothing left to stop. The count must stay at one.
  Up();
  Frames(1);
  EXPECT_EQ(CountLogged("Stop Recording"), 1u) << "the release after the return stops nothing";
  ASSERT_TRUE(WaitForPreview());
  EXPECT_TRUE(Logged("Saved recording to: "));
  EXPECT_FALSE(App().videoPath.empty());
  EXPECT_TRUE(std::filesystem::exists(App().videoPath));
}

TEST_F(ButtonScreenRecordTest, FirstLongPressAsksForTheMicrophoneAndTheAnswerIsHinted) {
  struct Case {
    platform::PermissionState answer;
    const char* hint;
  };
  for (const Case& c :
       {Case{platform::PermissionState::Granted, "Microphone has been enabled. Try recording again."},
        Case{
            platform::PermissionState::Denied,
            "Microphone has not been enabled. You can enable Microphone access from the Velmora app settings "
            "at any time. Try recording again."}}) {
    // Both answers need a device that was never asked, so each case launches a new one. googletest
    // calls SetUp once per test, hence the call by hand, which also points `button` at the new
    // world's button.
    Launch(sim::DeviceConfig{});
    SetUp();
    Down();
    ASSERT_TRUE(StepUntil(State::RequestPermission));
    Frames(1);
    // This stored flag is what sends a later hold without permission to the settings view instead
    // of to a second request.
    EXPECT_EQ(device->Preferences().GetInt("userHasRequestedMicPermissions"), 1);
    ASSERT_TRUE(device->Permissions().PendingRequest());
    Up();
    Frames(3);
    // The simulated dialog takes the focus by default, so answering it also brings the focus
    // return the button waits for.
    device->Permissions().AnswerPendingRequest(c.answer);
    Frames(3);
    EXPECT_EQ(button->GetRecordButtonState(), State::Idle);
    RecordButtonViewController* view = Views().GetUI_RecordButton();
    ASSERT_NE(view, nullptr);
    // 3 + 27 frames are 30, half a second at 60 fps, where the hint is still hidden; six more
    // carry it past the delay.
    Frames(27);
    EXPECT_FALSE(view->RecordPrompt->Object().ActiveInHierarchy()) << "shown 0.5 s after the return";
    Frames(6);
    EXPECT_TRUE(view->RecordPrompt->Object().ActiveInHierarchy());
    EXPECT_EQ(view->RecordPrompt->text, c.hint);
    // 180 frames are the hint's 3 s. Its text is cleared as well as hidden.
    Frames(180);
    EXPECT_FALSE(view->RecordPrompt->Object().ActiveInHierarchy()) << "hidden 3 s later";
    EXPECT_EQ(view->RecordPrompt->text, "");
    EXPECT_FALSE(Logged("Start Recording"));
  }
}

// The preference stands in for an earlier request. With it set and the permission absent, the hold
// leads to ShowModal, and the button drops the press itself although no release was sent.
TEST_F(ButtonScreenRecordTest, AskedBeforeAndNotGrantedOpensTheMicrophoneSettingsInsteadOfRecording) {
  device->Preferences().SetInt("userHasRequestedMicPermissions", 1);
  Down();
  ASSERT_TRUE(StepUntil(State::ShowModal));
  Frames(1);
  EXPECT_NE(Views().GetUI_OpenMicrophoneSettingsController(), nullptr);
  EXPECT_EQ(button->GetRecordButtonState(), State::Idle);
  EXPECT_FALSE(button->IsPressed()) << "the press is used up";
  EXPECT_FALSE(Logged("Start Recording"));
}

// The system microphone request takes the application's focus; only its return counts as the user's answer.
class ButtonScreenRecordRequestTest : public CaptureFixture {
protected:
  // Holds past the hold time with the microphone never asked for, and lets go once the request is up.
  void LongPressIntoTheRequest() {
    Down();
    ASSERT_TRUE(StepUntil(State::RequestPermission));
    Frames(1);
    // Fatal assertions need a function that returns void, and a failure here leaves only this
    // helper, not the calling test.
    ASSERT_TRUE(device->Permissions().PendingRequest());
    Up();
    Frames(2);
  }
  void LeaveAndComeBack() {
    // Each change gets its own frame, so the loss is delivered before the return.
    device->Focus().Queue(false);
    Frames(1);
    device->Focus().Queue(true);
    Frames(1);
  }
  bool HintShown() {
    RecordButtonViewController* view = Views().GetUI_RecordButton();
    // A missing view or text counts as no hint, so this can be asked at any time after SetUp.
    return view && view->RecordPrompt && view->RecordPrompt->Object().ActiveInHierarchy();
  }
};

TEST_F(ButtonScreenRecordRequestTest, AnAnswerThatKeepsTheFocusLeavesTheButtonWaitingForTheNextReturn) {
  // With this off, the dialog opens and closes without a focus change, which separates the answer
  // from the return.
  device->Permissions().SetDialogsTakeFocus(false);
  LongPressIntoTheRequest();
  ASSERT_TRUE(device->Permissions().AnswerPendingRequest(platform::PermissionState::Granted));
  Frames(60);
  EXPECT_EQ(button->GetRecordButtonState(), State::RequestPermission) << "the answer alone moves nothing";
  EXPECT_FALSE(button->HasReturnedFromModal());
  EXPECT_FALSE(HintShown());

  LeaveAndComeBack();
  EXPECT_TRUE(button->HasReturnedFromModal());
  Frames(1);
  EXPECT_EQ(button->GetRecordButtonState(), State::Idle);
  // Together with the frame before, 32 frames have passed, just over the half-second delay.
  Frames(31);
  ASSERT_TRUE(HintShown()) << "0.5 s after the return";
  EXPECT_EQ(Views().GetUI_RecordButton()->RecordPrompt->text,
            "Microphone has been enabled. Try recording again.");
  EXPECT_FALSE(Logged("Start Recording")) << "the user holds again to record";
}

TEST_F(ButtonScreenRecordRequestTest, LeavingTheAppBeforeTheRequestIsNotTakenForItsAnswer) {
  // Away and back while idle, and again while held before the hold time: neither state notes focus.
  LeaveAndComeBack();
  Down();
  ASSERT_TRUE(StepUntil(State::Screenshot));
  LeaveAndComeBack();
  ASSERT_TRUE(StepUntil(State::RequestPermission));
  Frames(1);
  // Had one of the earlier returns been kept, the button could have taken it for the answer.
  EXPECT_EQ(device->Permissions().PendingRequest(), std::string(platform::MicrophonePermission))
      << "the microphone is still asked for";
  Up();
  // A full second, twice the hint's delay, so a hint started by mistake would have appeared by
  // now.
  Frames(60);
  EXPECT_EQ(button->GetRecordButtonState(), State::RequestPermission) << "waiting for the answer";
  EXPECT_FALSE(HintShown());
}

} // namespace
} // namespace velmora
