/*
 * Follows a refused microphone permission through the application's own settings view. Each run
 * makes a first long press that is refused and a second that opens the view, then leaves through
 * the system settings or through deny. The result is read from the button's state, the log and the
 * flag that notes focus lost during the visit to the settings.
 */
#include "CaptureFixture.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "platform/Permissions.h"
#include "ui/OpenMicrophoneSettingsController.h"

namespace velmora {
namespace {

using platform::MicrophonePermission;
using platform::PermissionState;
using State = ButtonScreenRecord::RecordButtonState;

// The microphone refused at its first request, then the way back to a recording through the
// microphone-settings view and the system settings.
class MicrophoneSettingsPathTest : public testing::CaptureFixture {
protected:
  OpenMicrophoneSettingsController* SettingsView() {
    return Views().GetUI_OpenMicrophoneSettingsController();
  }
  // Null when the view is closed, has no descendant of that name, or the object carries no Button.
  engine::Button* SettingsViewButton(std::string_view name) {
    OpenMicrophoneSettingsController* view = SettingsView();
    engine::SceneObject* object = view ? view->Object().FindDescendant(name) : nullptr;
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }

  // The first long press asks, the answer refuses; the next one opens the microphone-settings view.
  void RefuseThenOpenTheSettingsView() {
    Down();
    ASSERT_TRUE(StepUntil(State::RequestPermission));
    Frames(1);
    Up();
    Frames(2);
    ASSERT_TRUE(device->Permissions().AnswerPendingRequest(PermissionState::Denied));
    // Four seconds, longer than the hint's 0.5 s delay and 3 s display together.
    Frames(240); // the not-enabled hint comes and goes
    ASSERT_EQ(button->GetRecordButtonState(), State::Idle);
    Down();
    ASSERT_TRUE(StepUntil(State::ShowModal));
    Frames(1);
    ASSERT_NE(SettingsView(), nullptr);
    // The press that opened the view is already used up, so callers may press again without a
    // release.
    ASSERT_EQ(button->GetRecordButtonState(), State::Idle);
  }
};

TEST_F(MicrophoneSettingsPathTest, GrantedInTheSystemSettingsTheViewGoesAndTheNextHoldRecords) {
  for (const bool grant : {false, true}) {
    SCOPED_TRACE(grant ? "granted in the settings" : "back without it");
    Launch(sim::DeviceConfig{});
    SetUp();
    RefuseThenOpenTheSettingsView();

    Press(SettingsViewButton("openSettingsButton"));
    Frames(1);
    EXPECT_TRUE(Logged("Lost Focus On Microphone Settings")) << "the settings page covers the application";
    EXPECT_TRUE(App().LostFocusDuringMicSettings);
    // The permission has to change while the application is away, because the view looks at it
    // when the focus returns.
    if (grant)
      device->Permissions().Set(MicrophonePermission, PermissionState::Granted);
    device->Focus().Queue(true);
    Frames(2);
    EXPECT_TRUE(Logged("Regained Focus On Microphone Settings"));
    EXPECT_FALSE(App().LostFocusDuringMicSettings);
    // The view closes by itself only when the permission is there; otherwise it stays open.
    EXPECT_EQ(SettingsView() == nullptr, grant);
    ASSERT_TRUE(button) << "the record button outlives the settings view";
    EXPECT_EQ(button->GetRecordButtonState(), State::Idle);

    Down();
    // 40 frames, two thirds of a second, outlast the hold time.
    Frames(40);
    if (grant) {
      EXPECT_EQ(button->GetRecordButtonState(), State::Recording);
      EXPECT_TRUE(button->IsRecording());
      EXPECT_TRUE(Logged("Start Recording"));
      Up();
      ASSERT_TRUE(WaitForPreview());
      EXPECT_FALSE(App().videoPath.empty());
    } else {
      // One entry comes from the helper's second press and one from this hold.
      EXPECT_EQ(CountLogged("[Screen Rec Button State] : ShowModal"), 2u) << "still refused: the view again";
      EXPECT_NE(SettingsView(), nullptr);
      EXPECT_FALSE(Logged("Start Recording"));
    }
  }
}

TEST_F(MicrophoneSettingsPathTest, DenyClosesTheViewAndTheButtonReturnsToIdleWithoutRecording) {
  RefuseThenOpenTheSettingsView();
  Press(SettingsViewButton("denyButton"));
  Frames(1);
  // Closing the view lets the routine go on into Recording; since the button is not held, the next
  // frame takes it back to Idle before anything starts.
  EXPECT_TRUE(Logged("[Screen Rec Button State] : Recording"));
  Frames(1);
  EXPECT_EQ(SettingsView(), nullptr);
  EXPECT_EQ(button->GetRecordButtonState(), State::Idle) << "the button is not held";
  EXPECT_FALSE(button->IsRecording());
  EXPECT_FALSE(Logged("Start Recording"));
  EXPECT_FALSE(App().LostFocusDuringMicSettings) << "deny stays in the application";
}

} // namespace
} // namespace velmora
