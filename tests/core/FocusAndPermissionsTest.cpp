/*
 * Checks what the app does when it loses and regains focus, and how the camera and microphone
 * permissions steer it. The simulated device queues focus changes and holds the permission states,
 * and each queued change takes effect in the next frame. Several tests follow one pattern: losing
 * focus sets a LostFocusDuring flag in the ApplicationManager, and the return reads the flag, acts
 * on it and clears it. A permission changed while the app is away is therefore noticed only once
 * focus is back.
 */
#include "ar/ARContentManager.h"
#include "ar/PlaceableModel.h"
#include "core/ApplicationManager.h"
#include "core/PreferenceKeys.h"
#include "engine/ar/ARSession.h"
#include "platform/sim/SimFocus.h"
#include "platform/sim/SimPermissions.h"
#include "platform/sim/SimPreferences.h"
#include "support/RoomAppFixture.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using AppMode = ApplicationManager::AppMode;
using AppState = ApplicationManager::AppState;
using platform::CameraPermission;
using platform::MicrophonePermission;
using platform::PermissionState;

class FocusAndPermissionsTest : public testing::RoomAppFixture {
protected:
  ApplicationManager& app() { return ApplicationManager::instance(); }
  ViewManager& views() { return ViewManager::instance(); }

  // The permission goes into the configuration before the launch, so the very first frame already
  // sees it.
  void LaunchWithCamera(PermissionState camera) {
    sim::DeviceConfig config;
    config.permissions[std::string(CameraPermission)] = camera;
    Launch(config);
  }
  // The user leaves for another screen and comes back (one focus change a frame).
  void LoseFocus() {
    device->Focus().Queue(false);
    world->Step();
  }
  void RegainFocus() {
    device->Focus().Queue(true);
    world->Step();
  }
  // Also false while the app has no session object at all, so a false result does not prove that a
  // session exists.
  bool SessionEnabled() { return app().arSession && app().arSession->Enabled(); }
  // Places a monument without the user interface: an object named after it, carrying a
  // PlaceableModel. The tests step a frame before they rely on it.
  PlaceableModel& PlacedMonument(Monuments monument) {
    auto& model = world->CreateObject(std::string(ToString(monument))).AddComponent<PlaceableModel>();
    model.Monument = monument;
    return model;
  }
};

TEST_F(FocusAndPermissionsTest, CameraRefusedAtTheFirstRequestThenGrantedInTheSettingsRestartsTheSession) {
  // ShouldAsk means the user has not answered yet, so the request stays pending until the test
  // answers it.
  LaunchWithCamera(PermissionState::ShouldAsk);
  world->Step();
  EXPECT_FALSE(SessionEnabled()) << "without the camera the first frame starts no session";
  app().StartARApplication();
  EXPECT_TRUE(app().requestedCameraPermissions);
  world->Step();
  EXPECT_EQ(device->Permissions().PendingRequest(), std::string(CameraPermission))
      << "the AR framework asks for the camera when the session starts";

  // 60 frames make one second. The request is still unanswered, so the view appears because of the
  // elapsed time and not because of a refusal.
  world->StepFrames(60);
  EXPECT_NE(views().GetUI_OpenPhoneSettingsController(), nullptr) << "shown 1 s after the start";
  EXPECT_EQ(CountLogged("Open phone settings view"), 1u);

  // Must return true: without a pending request there would be nothing to refuse, and the checks
  // below would test something else.
  ASSERT_TRUE(device->Permissions().AnswerPendingRequest(PermissionState::Denied));
  world->StepFrames(2);
  EXPECT_EQ(CountLogged("Open phone settings view"), 2u) << "each return of focus shows it again";
  EXPECT_NE(views().GetUI_OpenPhoneSettingsController(), nullptr);
  EXPECT_TRUE(app().requestedCameraPermissions) << "the session keeps waiting";

  LoseFocus();
  // Changed between losing and regaining focus, as when the user visits the phone settings; the
  // return of focus is what makes the app look again.
  device->Permissions().Set(CameraPermission, PermissionState::Granted);
  RegainFocus();
  EXPECT_TRUE(Logged("Detect that user has granted camera access"));
  EXPECT_TRUE(Logged("Restarting AR session..............."));
  EXPECT_FALSE(SessionEnabled()) << "stopped in the frame focus returns";
  EXPECT_EQ(views().GetUI_OpenPhoneSettingsController(), nullptr);
  // The restart spans two frames, off in one and on in the next, so the session can only be
  // checked as running after this step.
  world->Step();
  EXPECT_TRUE(SessionEnabled()) << "started again one frame later";
  EXPECT_FALSE(app().requestedCameraPermissions);
  EXPECT_EQ(ar->CameraTrackingState(), platform::TrackingState::Tracking);
}

// Every state gets its own launch with the camera denied, so a view opened for one state cannot
// leak into the next.
TEST_F(FocusAndPermissionsTest, TheCameraCheckShowsTheSettingsViewOnlyAfterTheOnboarding) {
  const std::vector<std::pair<AppState, bool>> cases = {{AppState::Start, false},
                                                        {AppState::Onboarding, false},
                                                        {AppState::Home, true},
                                                        {AppState::Menu, true}};
  for (const auto& [state, shown] : cases) {
    SCOPED_TRACE(std::string(ToString(state)));
    LaunchWithCamera(PermissionState::Denied);
    world->Step();
    // Set directly, without opening the matching screen, because the check depends on the state
    // alone.
    app().CurrentAppState = state;
    app().CheckCameraPermissions(false);
    world->Step();
    // This must hold for all four states, including those where the focused check below does show
    // the view.
    EXPECT_EQ(views().GetUI_OpenPhoneSettingsController(), nullptr) << "an unfocused check does nothing";
    app().CheckCameraPermissions(true);
    world->Step();
    EXPECT_EQ(views().GetUI_OpenPhoneSettingsController() != nullptr, shown);
    EXPECT_EQ(Logged("Open phone settings view"), shown);
  }
}

TEST_F(FocusAndPermissionsTest, FocusLostInModelEditGoesHomeAtOnceAndAgainOnReturn) {
  world->Step();
  app().StartARApplication();
  PlacedMonument(Monuments::Monument07);
  world->Step();
  app().OpenModelForEditing(Monuments::Monument07);
  ASSERT_EQ(app().CurrentAppState, AppState::ModelEdit);
  ASSERT_EQ(ARContentManager::instance().GetSelectedMonument(), Monuments::Monument07);
  // Earlier steps may have logged this line already, so the later checks count from here: one more
  // on the loss of focus and a second on the return.
  const std::size_t homes = CountLogged("App state: Home");

  LoseFocus();
  EXPECT_TRUE(Logged("Lost Focus On ModelEdit"));
  EXPECT_EQ(app().CurrentAppState, AppState::Home);
  EXPECT_TRUE(app().LostFocusDuringEditMode);
  EXPECT_EQ(ARContentManager::instance().GetSelectedMonument(), Monuments::None);
  // The selection and the editable model are both let go, so no edit can continue while the app is
  // away.
  EXPECT_EQ(ARContentManager::instance().GetEditablePlaceableModel(), nullptr);
  EXPECT_EQ(CountLogged("App state: Home"), homes + 1);

  RegainFocus();
  EXPECT_TRUE(Logged("Regained Focus On ModelEdit"));
  EXPECT_FALSE(app().LostFocusDuringEditMode);
  EXPECT_EQ(CountLogged("App state: Home"), homes + 2);
  EXPECT_EQ(ARContentManager::instance().GetAllPlacedMonuments(), std::vector{Monuments::Monument07})
      << "leaving edit mode this way keeps the monument";
}

TEST_F(FocusAndPermissionsTest, FocusLostInScanGoesHomeAndTheReturnResetsToImageRecognition) {
  world->Step();
  app().StartARApplication();
  // Starts from another mode than ImageRecognition, otherwise the switch on return could not be
  // told from no change.
  app().SetCurrentAppMode(AppMode::Gallery);
  PlacedMonument(Monuments::Monument07);
  world->Step();
  app().OpenImageScan();
  ASSERT_EQ(app().CurrentAppState, AppState::Scan);

  LoseFocus();
  EXPECT_TRUE(Logged("Lost Focus On Scan Mode"));
  EXPECT_EQ(app().CurrentAppState, AppState::Home);
  EXPECT_TRUE(app().LostFocusDuringScanMode);
  // Going home and resetting are separate steps: the loss of focus only sets the flag, and the
  // placed content is cleared after the return.
  EXPECT_FALSE(Logged("User reset AR Content")) << "the reset waits for the return";

  RegainFocus();
  // One extra frame before the results of the reset are checked.
  world->Step();
  EXPECT_TRUE(Logged("Regained Focus On Scan mode"));
  EXPECT_FALSE(app().LostFocusDuringScanMode);
  EXPECT_TRUE(Logged("User reset AR Content"));
  EXPECT_EQ(app().CurrentAppMode, AppMode::ImageRecognition);
  EXPECT_EQ(app().CurrentAppState, AppState::Home);
  EXPECT_TRUE(ARContentManager::instance().GetAllPlacedMonuments().empty());
}

TEST_F(FocusAndPermissionsTest, TheMicrophoneSettingsViewGoesOnlyWhenTheMicrophoneWasGrantedMeanwhile) {
  for (const PermissionState answer : {PermissionState::Denied, PermissionState::Granted}) {
    SCOPED_TRACE(std::string(platform::ToString(answer)));
    Launch(sim::DeviceConfig{});
    world->Step();
    app().StartARApplication();
    views().LoadOpenMicrophoneSettingsView();
    world->Step();
    LoseFocus();
    EXPECT_TRUE(Logged("Lost Focus On Microphone Settings"));
    EXPECT_TRUE(app().LostFocusDuringMicSettings);
    // Set while the app is unfocused. Only this answer differs between the two runs, so it alone
    // decides whether the view remains.
    device->Permissions().Set(MicrophonePermission, answer);
    RegainFocus();
    world->Step();
    EXPECT_TRUE(Logged("Regained Focus On Microphone Settings"));
    // The flag is cleared for both answers; a refusal keeps the view open but does not leave the
    // flag set for the next return.
    EXPECT_FALSE(app().LostFocusDuringMicSettings);
    // Compares two booleans, so it fails both when the view stays after a grant and when it goes
    // after a refusal.
    EXPECT_EQ(views().GetUI_OpenMicrophoneSettingsController() == nullptr,
              answer == PermissionState::Granted);
  }
}

TEST_F(FocusAndPermissionsTest, RequestingTheMicrophoneRemembersItAndShowsTheSystemDialog) {
  world->Step();
  EXPECT_FALSE(app().UserHasRequestedMicPermissions());
  app().RequestMicPermissions();
  // Already true while the dialog is still open: it records that the user was asked, not what was
  // answered.
  EXPECT_TRUE(app().UserHasRequestedMicPermissions());
  // Stored in the preferences as 1, beside the manager's own answer.
  EXPECT_EQ(device->Preferences().GetInt(prefs::UserHasRequestedMicPermissions), 1);
  EXPECT_EQ(device->Permissions().PendingRequest(), std::string(MicrophonePermission));
  ASSERT_TRUE(device->Permissions().AnswerPendingRequest(PermissionState::Granted));
  // Read straight after the answer, with no frame in between, so the manager must give the current
  // permission state.
  EXPECT_TRUE(app().UserHasGrantedMicrophonePermissions());
}

TEST_F(FocusAndPermissionsTest, FocusLossClosesTheSettingsSheet) {
  world->Step();
  app().StartARApplication();
  views().LoadSettingsMenu();
  world->StepFrames(40);
  // Stops here if the sheet never opened, because the final null check would then pass without
  // anything having been closed.
  ASSERT_NE(views().GetUI_SettingsMenu(), nullptr);
  LoseFocus();
  // The sheet gets the same 40 frames to go as it had to appear, about two thirds of a second.
  world->StepFrames(40);
  EXPECT_EQ(views().GetUI_SettingsMenu(), nullptr);
}

} // namespace
} // namespace velmora
