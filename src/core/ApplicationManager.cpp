/*
 * Moves the application between its screens and AR modes and keeps the AR session in step with
 * camera permission and focus. An Open method typically records the new state, sets the AR
 * components that screen needs and then has the view manager swap views. OnCreated leaves the
 * session off; StartARSession turns it on, either on the first frame or when onboarding ends. Most
 * paths lead back to OpenHome, which resets selection, planes and tracking and picks its tutorial
 * by CurrentAppMode, so the mode must be set before it is called.
 */
#include "core/ApplicationManager.h"

#include "ar/ARContentManager.h"
#include "ar/EditModeController.h"
#include "ar/ImageRecognitionManager.h"
#include "ar/ImageScanController.h"
#include "ar/PlaceableModel.h"
#include "ar/RenderSortManager.h"
#include "ar/cloudanchor/PersistentCloudAnchorsController.h"
#include "audio/AudioManager.h"
#include "capture/RecordButtonViewController.h"
#include "catalogue/AddressableManager.h"
#include "core/AppServices.h"
#include "core/PreferenceKeys.h"
#include "engine/ar/ARSession.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "onboarding/GestureHelpController.h"
#include "onboarding/LearnHelpController.h"
#include "onboarding/TutorialStates.h"
#include "onboarding/TutorialViewController.h"
#include "onboarding/VideoTutorialViewController.h"
#include "platform/AppLifecycle.h"
#include "platform/Browser.h"
#include "platform/Log.h"
#include "platform/Permissions.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "records/AnalyticsManager.h"
#include "ui/SettingsMenuViewController.h"
#include "ui/UtilitiesViewController.h"
#include "ui/ViewManager.h"
#include "util/EnumNames.h"

#include <array>
#include <filesystem>

namespace velmora {

namespace {

// The names in these four tables are found by enum value, so their order must follow the
// enumerators; inserting a state means inserting its name at the same position.
constexpr std::array<std::string_view, 13> kAppStateNames = {
    "Start", "Home",      "Browse",       "QuickAdd", "StickerScan", "Scan",      "Placement",
    "Edit",  "ModelEdit", "ScreenRecord", "About",    "Menu",        "Onboarding"};
constexpr std::array<std::string_view, 3> kAppModeNames = {"Gallery", "ImageRecognition",
                                                           "GoogleCloudAnchor"};
constexpr std::array<std::string_view, 2> kSelectModeNames = {"Learn", "Edit"};
constexpr std::array<std::string_view, 2> kBuildModeNames = {"Public", "QUON"};

ARContentManager& ARContent() { return ARContentManager::instance(); }
ViewManager& ViewMgr() { return ViewManager::instance(); }

} // namespace

std::string_view ToString(ApplicationManager::AppState state) {
  return util::NameByValue(kAppStateNames, state);
}
std::string_view ToString(ApplicationManager::AppMode mode) { return util::NameByValue(kAppModeNames, mode); }
std::string_view ToString(ApplicationManager::SelectMode mode) {
  return util::NameByValue(kSelectModeNames, mode);
}
std::string_view ToString(ApplicationManager::BuildMode mode) {
  return util::NameByValue(kBuildModeNames, mode);
}

// --- creation and start-up

void ApplicationManager::OnCreated() {
  // The AR framework's session and input components are found in the scene when not assigned.
  if (!arSession)
    arSession = GetWorld().FindObjectOfType<engine::ARSession>(true);
  if (!inputManager)
    inputManager = GetWorld().FindObjectOfType<engine::ARInputManager>(true);
  // Every tap on this button is counted; HandleGCADebugMode acts on the fifth.
  if (_GCA_DebugButton)
    _GCA_DebugButton->onClick.Subscribe(this, [this] { HandleGCADebugMode(); });
  // Session and input stay off until StartARSession. Starting the session makes the AR framework
  // ask for the camera, so this also holds that prompt back until the application is ready for it.
  if (inputManager)
    inputManager->SetEnabled(false);
  if (arSession)
    arSession->SetEnabled(false);
  // The configured address only fills a gap: one already assigned to vidoraUrl wins.
  if (const auto* settings = GetWorld().Services().settings.get(); settings && vidoraUrl.empty())
    vidoraUrl = settings->Get(platform::setting::DocuseriesUrl);
}

// Starts the session this early only when the camera is already granted; otherwise it waits for
// StartARApplication, after the opening screens.
void ApplicationManager::OnFirstFrame() {
  if (UserHasGrantedCameraPermissions())
    StartARSession();
  // The check also records the running version, so the download cache is cleared on the first
  // launch of each version and kept on later ones.
  if (!HasUserRunVersionBefore())
    AddressableManager::instance().ClearDownloadCache();
  const std::string version = app::Lifecycle() ? app::Lifecycle()->Version() : std::string();
  app::Log().Info("Velmora // Version number: " + version);
  OpenSplashScreen();
}

// --- setters

void ApplicationManager::SetCurrentAppState(AppState state) {
  CurrentAppState = state;
  app::Log().Info("App state: " + std::string(ToString(state)));
}

// A real change of mode destroys all placed models. Setting the current mode again does nothing,
// which lets callers such as StartARApplication set it unconditionally without losing content.
void ApplicationManager::SetCurrentAppMode(AppMode mode) {
  if (mode == CurrentAppMode)
    return;
  ARContent().DestroyAllPlaceableModels();
  CurrentAppMode = mode;
  app::Log().Info("Current App Mode set to: " + std::string(ToString(mode)));
}

void ApplicationManager::SetSelectMode(SelectMode mode) {
  CurrentSelectMode = mode;
  app::Log().Info("Select Mode: " + std::string(ToString(mode)));
}

// --- screen operations

void ApplicationManager::OpenSplashScreen() { ViewMgr().LoadSplashScreen(); }

// A user who has finished onboarding goes straight to the AR view, others get the cards first. The
// disclaimer event is logged on both paths.
void ApplicationManager::OpenSwipeOnboarding() {
  if (app::Prefs().GetInt(prefs::FinishOnBoard) == 1) {
    StartARApplication();
  } else {
    ViewMgr().LoadCardOnboardingQUON();
    SetCurrentAppState(AppState::Onboarding);
  }
  AnalyticsManager::instance().LogEventCompleteDisclaimer();
}

// The mode comes first because OpenHome chooses its tutorial by it. The session is started before
// OpenHome since starting turns plane detection on, and home needs it off again.
void ApplicationManager::StartARApplication() {
  SetCurrentAppMode(AppMode::ImageRecognition);
  ViewMgr().LoadNavigationMenu();
  StartARSession();
  // From the next launch on, OpenSwipeOnboarding reads this and skips the cards.
  app::Prefs().SetInt(prefs::FinishOnBoard, 1);
  AudioManager::instance().BeginMusic();
  AudioManager::instance().SetSpatialAudioToZeroVolume();
  OpenHome();
  ViewMgr().LoadUtilites();
  GlobalEditState = EditState::Move;
  AnalyticsManager::instance().LogEventCompleteSwipeOnboarding();
  // Comes last so that the cloud anchor set-up replaces a home screen that is already complete;
  // its mode change would also make a later OpenHome return without doing anything.
  if (app::PrefFlag(KEY_GCA_MODE_ACTIVE)) {
    app::Log().Info("GCA Player pref found. Loading GCA view directly");
    OpenCloudAnchorSetup();
  }
}

// Can be called again while the session runs. It also switches plane detection on, so a caller
// that wants it off must do that afterwards, as OpenHome does.
void ApplicationManager::StartARSession() {
  app::Log().Info("Try start AR session");
  if (arSession)
    arSession->SetEnabled(true);
  if (inputManager)
    inputManager->SetEnabled(true);
  ARContent().ToggleRequiredARComponents(true);
  ARContent().TogglePlaneDetection(true);
  // The session is started even without camera permission. The flag remembers this, so that
  // CheckCameraPermissions restarts the session once permission arrives; the start that follows
  // finds it granted and clears the flag, which ends the cycle.
  if (!UserHasGrantedCameraPermissions()) {
    requestedCameraPermissions = true;
    AskForCameraAfterPause();
  } else {
    requestedCameraPermissions = false;
  }
}

// Does nothing in cloud anchor mode, so leaving that mode takes a change of mode first, as in
// CloseCloudAnchorSetup.
void ApplicationManager::OpenHome() {
  if (CurrentAppMode == AppMode::GoogleCloudAnchor)
    return;
  SetCurrentAppState(AppState::Home);
  ViewMgr().LoadNavigationMenu();
  ARContentManager& ar = ARContent();
  // Clears what browsing, placing or editing left behind: the selection, visible planes, edit
  // states and ray casts. Colliders on placed monuments come back on here after OpenPlacementMode
  // turned them off.
  ar.ClearSelectedMonument();
  ar.ToggleAllARPlanes(false);
  ar.SetAllMonumentsToPlaced();
  ar.ToggleCollidersOnPlacedMonuments(true);
  ar.ToggleARRaycast(false);
  ViewMgr().LoadHomeView();
  ViewMgr().ToggleHomeVisibility(true);
  ViewMgr().LoadUtilites();
  ar.TogglePlaneDetection(false);
  ar.CloudAnchorReslovedMonumentList.clear();
  // Image tracking runs for the scan screen; OpenImageScan turns it on again.
  ImageRecognitionManager::instance().DisableTrackedImageManager();
  // Cloud anchor mode has already returned above, so the two visitor modes are the cases left.
  // Each tutorial call does nothing more once its tutorial is complete.
  if (CurrentAppMode == AppMode::Gallery)
    OpenPlaceTutorial();
  else if (CurrentAppMode == AppMode::ImageRecognition)
    OpenScanTutorial();
}

void ApplicationManager::OpenBrowse() {
  SetCurrentAppState(AppState::Browse);
  ViewMgr().UnloadHomeView();
  ViewMgr().LoadBrowseOuterView();
  ViewMgr().LoadBrowseView();
}

// Used when a biography card may already be open: the old card is unloaded and the new one follows
// after a pause.
void ApplicationManager::OpenBrowseOnSwitch() {
  app::Log().Info("BrowseSwitch: OpenBrowseOnSwitch");
  SetCurrentAppState(AppState::Browse);
  ViewMgr().UnloadBrowseView();
  ViewMgr().UnloadHomeView();
  ViewMgr().LoadBrowseOuterView();
  StartRoutine(LoadBrowseViewAfterDelay());
}

// The 0.1 second wait gives the unloaded card time to go, since a view unloaded in the same frame
// can still count as live when the next load looks for it.
engine::Routine ApplicationManager::LoadBrowseViewAfterDelay() {
  co_await engine::WaitSeconds(0.1);
  ViewMgr().LoadBrowseView();
}

void ApplicationManager::OpenQuickAdd() {
  SetCurrentAppState(AppState::QuickAdd);
  // Must precede the load, or the picker would be removed with the rest.
  ViewMgr().UnloadAllViews();
  ViewMgr().LoadQuickAddView();
}

void ApplicationManager::OpenImageScan() {
  SetCurrentAppState(AppState::Scan);
  // Home turned plane detection off; this makes sure the session is running with it on. Planes are
  // tracked but stay hidden, as set a few lines below.
  StartARSession();
  ARContent().ToggleARRaycast(true);
  ARContent().TogglePlaneDetection(true);
  ARContent().ToggleAllARPlanes(false);
  ViewMgr().UnloadAllViews();
  ViewMgr().LoadImageScanView();
  ImageRecognitionManager::instance().EnableTrackedImageManager();
}

void ApplicationManager::OpenEditMode() {
  SetCurrentAppState(AppState::Edit);
  ViewMgr().UnloadHomeView();
  ViewMgr().LoadEditView();
}

// OpenEditMode sets the Edit state and loads the view, then ModelEdit replaces the state.
// OnLostFocus depends on that final value to notice that a model was being edited.
void ApplicationManager::OpenModelForEditing(Monuments figure) {
  OpenEditMode();
  SetCurrentAppState(AppState::ModelEdit);
  ARContentManager& ar = ARContent();
  // Read before the selection changes. With nothing selected before, editing starts with Move;
  // when going from one monument to another the current tool is kept, so Rotate stays Rotate.
  const Monuments previous = ar.GetSelectedMonument();
  ar.SetSelectedMonument(figure);
  if (previous == Monuments::None)
    GlobalEditState = EditState::Move;
  // The tool is applied in one of two ways: with the visual editor on, through gizmos on the
  // model, otherwise through the model's placement state. Either way a missing editable model is
  // skipped.
  if (ViewMgr().GetIsVisualEditorEnabled()) {
    ar.SetCurrentEditState(GlobalEditState);
    if (PlaceableModel* editable = ar.GetEditablePlaceableModel())
      editable->EnableGizmo(GlobalEditState);
  } else if (PlaceableModel* editable = ar.GetEditablePlaceableModel()) {
    switch (GlobalEditState) {
    case EditState::Move: editable->SetPlacementState(PlacementState::editMove); break;
    case EditState::Rotate: editable->SetPlacementState(PlacementState::editRotate); break;
    case EditState::Scale: editable->SetPlacementState(PlacementState::editScale); break;
    case EditState::None: break;
    }
  }
  ViewMgr().ToggleModelEditButtons(true);
  ar.ToggleAllARPlanes(true);
  // Home turned ray casts and plane detection off; the rule that leaves only the plane under the
  // monument shown needs both, and applies at once rather than at the next plane update.
  ar.ToggleARRaycast(true);
  ar.TogglePlaneDetection(true);
  ar.MatchOneARPlaneToPlacementOrEditableMonumentPrefab();
}

// Returns to the Edit screen, not to home: the model buttons go and the edited monument is
// released, while the edit view stays loaded.
void ApplicationManager::CleanupOnExitingEditMode() {
  SetCurrentAppState(AppState::Edit);
  ViewMgr().ToggleModelEditButtons(false);
  ARContentManager& ar = ARContent();
  ar.SetAllMonumentsToPlaced();
  ar.ToggleCollidersOnEditGizmos(false);
  ar.modelIsBeingEditedViaGizmos = false;
  StartRoutine(DisableCollidersOnPlacedMonumentsForAFrameAndReset());
  ar.ClearEditableMonument();
  ar.ToggleAllARPlanes(false);
}

// The colliders are off for 0.1 seconds, which is about six frames at 60 frames per second rather
// than a single one. The routine then turns them on whatever their state was before.
engine::Routine ApplicationManager::DisableCollidersOnPlacedMonumentsForAFrameAndReset() {
  ARContent().ToggleCollidersOnPlacedMonuments(false);
  co_await engine::WaitSeconds(0.1);
  ARContent().ToggleCollidersOnPlacedMonuments(true);
}

// The monument to place must already be selected. Colliders on placed monuments stay off until
// OpenHome restores them.
void ApplicationManager::OpenPlacementMode() {
  SetCurrentAppState(AppState::Placement);
  ARContentManager& ar = ARContent();
  app::Log().Info("Loading " + std::string(ToString(ar.GetSelectedMonument())) + " for addition to AR Space");
  ar.ToggleARRaycast(true);
  ar.TogglePlaneDetection(true);
  ar.ToggleAllARPlanes(true);
  ar.ToggleCollidersOnPlacedMonuments(false);
  ViewMgr().UnloadAllViews();
  ViewMgr().LoadPlacementView();
}

// Coming from another mode, the mode change destroys the models already placed; in image
// recognition mode they stay.
void ApplicationManager::SwitchAppModeAndOpenPlacementView() {
  app::Log().Info("Loading monument in placement mode");
  SetCurrentAppMode(AppMode::ImageRecognition);
  OpenPlacementMode();
  StartRoutine(ReopenPlacementViewIfMissing());
}

// A placement view unloaded in the same frame is still live when OpenPlacementMode checks for it; it is
// gone by now, so open again if nothing is there.
engine::Routine ApplicationManager::ReopenPlacementViewIfMissing() {
  co_await engine::WaitSeconds(0.5);
  if (!ViewMgr().GetUI_Placement())
    OpenPlacementMode();
}

void ApplicationManager::ConfirmModelPlacement() {
  ARContentManager& ar = ARContent();
  AudioManager& audio = AudioManager::instance();
  // Copied at the start because OpenHome, reached further down, clears the selection.
  const Monuments selected = ar.GetSelectedMonument();
  const bool attached = audio.AttachRandomUnusedAudioSourceToMonument(selected);
  app::Log().Info("Audio source added for " + std::string(ToString(selected)) + " " +
                  (attached ? "True" : "False"));
  // Attaching can fail, in which case the monument is placed without spatial sound.
  if (attached)
    audio.PlaySpatialAudio(selected);

  ar.PlaceSelectedMonument();
  RenderSortManager::instance().RefreshRenderersOnSortableMonuments();
  audio.PlaySFXPlaceModel();
  app::Haptic(platform::HapticPattern::Vibrate);
  app::Log().Info("Vibrate on model placement");

  ViewMgr().IsRecordButtonAssociatedWithHomeView = true;
  // Gallery returns to home. Image recognition does so only when no scan view is open, so that
  // scanning can go on after a placement. Cloud anchor mode leaves the method at once and skips
  // the tutorial flag below.
  switch (CurrentAppMode) {
  case AppMode::Gallery:
    CurrentSelectMode = SelectMode::Learn;
    if (auto* utilities = ViewMgr().GetUI_Utilities())
      utilities->ToggleLearnEditToggler(true);
    ViewMgr().ToggleHomeVisibility(false);
    OpenHome();
    break;
  case AppMode::ImageRecognition:
    if (auto* utilities = ViewMgr().GetUI_Utilities())
      utilities->ToggleLearnEditToggler(true);
    if (!ViewMgr().GetUI_ImageScan())
      OpenHome();
    break;
  case AppMode::GoogleCloudAnchor: app::Log().Info("Model Placement Confirmed"); return;
  }
  // Tells an open tutorial that the placement was confirmed; without a tutorial view there is
  // nothing to tell.
  if (auto* tutorial = ViewMgr().GetUI_Tutorial())
    tutorial->isPlacementViewConfirmButtonPressed = true;
  app::Log().Info("Model Placement Confirmed");
}

// The view is loaded before the check because the view itself knows whether the tutorial is
// complete.
void ApplicationManager::OpenPlaceTutorial() {
  TutorialViewController* tutorial = ViewMgr().LoadTutorialView();
  if (!tutorial || tutorial->GetIsPlaceTutorialComplete())
    return;
  tutorial->SetCurrentTutorialState(TutorialStates::AddAFigure);
  app::Log().Info("loading scan tutorial");
}

void ApplicationManager::OpenScanTutorial() {
  TutorialViewController* tutorial = ViewMgr().LoadTutorialView();
  if (!tutorial || tutorial->GetIsScanTutorialComplete())
    return;
  tutorial->SetCurrentTutorialState(TutorialStates::ScanExibit);
  app::Log().Info("loading scan tutorial");
}

void ApplicationManager::OpenVideoTutorial(TutorialVideoType videoType) {
  app::Log().Info("Opening video tutorial");
  ViewMgr().LoadVideoTutorialView(videoType);
}

// Acts on exactly the fifth tap. The taps have no time limit, and the count starts again from 0
// whenever the set-up opens or closes.
void ApplicationManager::HandleGCADebugMode() {
  ++_debugTapCount;
  if (_debugTapCount != 5)
    return;
  // Stored so that StartARApplication opens the set-up directly on later launches.
  app::Prefs().SetInt(KEY_GCA_MODE_ACTIVE, 1);
  OpenCloudAnchorSetup();
  app::Log().Info("GCA MODE ACTIVATED");
}

// Changing into this mode destroys placed models. The session start that follows turns plane
// detection back on after home switched it off; ray casts, visible planes and the anchor manager
// are then enabled separately.
void ApplicationManager::OpenCloudAnchorSetup() {
  _debugTapCount = 0;
  SetCurrentAppMode(AppMode::GoogleCloudAnchor);
  StartARSession();
  ARContent().ToggleARRaycast(true);
  ARContent().ToggleAllARPlanes(true);
  ARContent().ToggleARAnchorManager(true);
  if (_googleCloudAnchorManager)
    _googleCloudAnchorManager->SetActive(true);
  SetCloudAnchorExtensionEnabled(true);
  // Without a controller the home, prompt and tutorial views are left as they are, so there is
  // still a screen to use.
  if (PersistentCloudAnchorsController* controller = PersistentCloudAnchorsController::Find(GetWorld())) {
    controller->SwitchToHomePage();
    // The set-up's pages take the home screen's place (and would sit under its hints); the navigation
    // and utilities bars stay, the navigation bar being the way back to the visitors' modes.
    ViewMgr().UnloadHomeView();
    ViewMgr().UnloadPromptView();
    if (TutorialViewController* tutorial = ViewMgr().GetUI_Tutorial())
      tutorial->DestroyThisView();
  }
}

// The mode has to change before OpenHome, which would otherwise return immediately. The user lands
// in Gallery mode with no placed models.
void ApplicationManager::CloseCloudAnchorSetup() {
  _debugTapCount = 0;
  SetCloudAnchorExtensionEnabled(false);
  if (_googleCloudAnchorManager)
    _googleCloudAnchorManager->SetActive(false);
  SetCurrentAppMode(AppMode::Gallery);
  OpenHome();
}

// Works on the extension attached to this manager's own object; when there is none, nothing is
// changed or logged.
void ApplicationManager::SetCloudAnchorExtensionEnabled(bool enabled) {
  if (auto* extension = Object().GetComponent<engine::ARCloudAnchorExtension>()) {
    extension->SetEnabled(enabled);
    app::Log().Info(std::string("Cloud anchor extension enabled: ") + (enabled ? "True" : "False"));
  }
}

void ApplicationManager::ExitScreenRecording() {
  // The audio call is a toggle, so it is made only when sound is off; calling it regardless would
  // mute a user whose sound was on.
  if (!AudioManager::instance().IsGlobalAudioOn())
    AudioManager::instance().ToggleGlobalAudio();
  if (auto* recordButton = ViewMgr().GetUI_RecordButton())
    recordButton->ToggleTimestamp(false);
  OpenHome();
  ViewMgr().LoadUtilites();
}

void ApplicationManager::ExitScreenshot() {
  OpenHome();
  ViewMgr().LoadUtilites();
  // The error code overloads keep a failed check or deletion from throwing, so a photo that cannot
  // be removed does not disturb the return to home. photoPath keeps its value; a repeated call
  // finds the file gone and does nothing.
  std::error_code error;
  if (!photoPath.empty() && std::filesystem::exists(photoPath, error))
    std::filesystem::remove(photoPath, error);
}

void ApplicationManager::OpenVidora() {
  if (vidoraUrl.empty()) {
    app::Log().Info("No address configured for " + std::string(platform::setting::DocuseriesUrl));
    return;
  }
  if (auto* browser = GetWorld().Services().browser.get())
    browser->OpenUrl(vidoraUrl);
}

void ApplicationManager::QuitApplication() {
  app::Log().Info("Quitting App");
  if (app::Lifecycle())
    app::Lifecycle()->Quit();
}

// Not a pure query: the version text itself is the preference key, and asking stores it. Running
// "1.2.0" for the first time gives false, and every later call gives true, so a second caller in
// the same run would not learn that the version is new.
bool ApplicationManager::HasUserRunVersionBefore() {
  const std::string version = app::Lifecycle() ? app::Lifecycle()->Version() : std::string();
  if (app::Prefs().HasKey(version))
    return true;
  app::Prefs().SetString(version, version);
  app::Log().Info("Player has not run version before");
  return false;
}

bool ApplicationManager::UserHasRequestedMicPermissions() const {
  return app::PrefFlag(prefs::UserHasRequestedMicPermissions);
}

// The flag records that the question was asked, not its answer. The callback is empty because the
// answer is read from the permission service when needed.
void ApplicationManager::RequestMicPermissions() {
  app::Prefs().SetInt(prefs::UserHasRequestedMicPermissions, 1);
  if (auto* permissions = app::Permissions())
    permissions->RequestPermission(platform::MicrophonePermission, [](platform::PermissionState) {});
}

// The AR framework asks for the camera itself when the session starts; this only follows up.
void ApplicationManager::AskForCameraAfterPause() { StartRoutine(AskForCameraAfterPauseRoutine()); }

// After a second the check runs as if the application had just regained focus, which covers a user
// who answered the prompt or had refused it earlier.
engine::Routine ApplicationManager::AskForCameraAfterPauseRoutine() {
  co_await engine::WaitSeconds(1.0);
  CheckCameraPermissions(true);
}

// Handles both outcomes: without permission it offers the phone settings, and with permission
// newly given it removes that view and restarts the session. It does nothing when focus was lost.
void ApplicationManager::CheckCameraPermissions(bool isFocused) {
  if (!isFocused)
    return;
  const bool granted = UserHasGrantedCameraPermissions();
  // On the start and onboarding screens the camera is not needed yet, so the settings view is held
  // back there.
  if (!granted && CurrentAppState != AppState::Start && CurrentAppState != AppState::Onboarding) {
    ViewMgr().LoadOpenPhoneSettingsView();
    app::Log().Info("Open phone settings view");
  }
  // Needs both conditions. With permission alone, every return to the application would restart a
  // session that already works.
  if (requestedCameraPermissions && granted) {
    app::Log().Info("Detect that user has granted camera access");
    ViewMgr().UnloadOpenPhoneSettingsView();
    RestartARSession();
  }
}

void ApplicationManager::RestartARSession() { StartRoutine(RestartARSessionRoutine()); }

// Switches everything off, lets one frame pass so that the components go through a disabled frame,
// and then uses the normal start, which turns the same parts on and clears
// requestedCameraPermissions.
engine::Routine ApplicationManager::RestartARSessionRoutine() {
  app::Log().Info("Restarting AR session...............");
  if (arSession)
    arSession->SetEnabled(false);
  if (inputManager)
    inputManager->SetEnabled(false);
  ARContent().ToggleRequiredARComponents(false);
  ARContent().TogglePlaneDetection(false);
  co_await engine::WaitFrames(1);
  StartARSession();
}

void ApplicationManager::OnFocusChanged(bool hasFocus) {
  if (hasFocus)
    OnRegainedFocus();
  else
    OnLostFocus();
}

// Leaves editing and scanning for home before the application goes to the background. The flags
// carry the reason over to OnRegainedFocus, because CurrentAppState no longer shows it by then.
void ApplicationManager::OnLostFocus() {
  // Sheets close so that the user comes back to the screen under them.
  if (auto* settings = ViewMgr().GetUI_SettingsMenu())
    settings->SwipeDown();
  if (auto* gestureHelp = ViewMgr().GetUI_GestureHelp())
    gestureHelp->SwipeDownAnimation();
  if (auto* learnHelp = ViewMgr().GetUI_LearnHelp())
    learnHelp->SwipeDownAnimation();
  CheckCameraPermissions(false);
  if (ViewMgr().GetUI_OpenMicrophoneSettingsController()) {
    app::Log().Info("Lost Focus On Microphone Settings");
    LostFocusDuringMicSettings = true;
  }
  // The edited monument is let go before home opens. Home replaces the state, so the scan check
  // below does not fire for the same loss of focus.
  if (CurrentAppState == AppState::ModelEdit) {
    app::Log().Info("Lost Focus On ModelEdit");
    LostFocusDuringEditMode = true;
    ARContent().ClearSelectedMonument();
    ARContent().ClearEditableMonument();
    OpenHome();
  }
  if (CurrentAppState == AppState::Scan) {
    app::Log().Info("Lost Focus On Scan Mode");
    LostFocusDuringScanMode = true;
    OpenHome();
  }
}

// The camera is checked first, so a permission changed in the phone settings takes effect before
// any screen is restored. Each flag is cleared as it is handled and so works once per loss of
// focus.
void ApplicationManager::OnRegainedFocus() {
  CheckCameraPermissions(true);
  if (LostFocusDuringMicSettings) {
    app::Log().Info("Regained Focus On Microphone Settings");
    LostFocusDuringMicSettings = false;
    // While the microphone is still refused the settings view stays open.
    if (UserHasGrantedMicrophonePermissions())
      ViewMgr().UnloadOpenMicrophoneSettingsView();
  }
  if (LostFocusDuringEditMode) {
    app::Log().Info("Regained Focus On ModelEdit");
    LostFocusDuringEditMode = false;
    OpenHome();
  }
  // An interrupted scan is not resumed: AR content is reset and home opens in image recognition
  // mode, from where the user can scan again.
  if (LostFocusDuringScanMode) {
    app::Log().Info("Regained Focus On Scan mode");
    LostFocusDuringScanMode = false;
    ARContent().ResetARContent();
    SetCurrentAppMode(AppMode::ImageRecognition);
    OpenHome();
  }
}

// A device without a permission service counts as not granted, here and for the microphone below.
bool ApplicationManager::UserHasGrantedCameraPermissions() const {
  auto* permissions = app::Permissions();
  return permissions && permissions->HasPermission(platform::CameraPermission);
}

bool ApplicationManager::UserHasGrantedMicrophonePermissions() const {
  auto* permissions = app::Permissions();
  return permissions && permissions->HasPermission(platform::MicrophonePermission);
}

} // namespace velmora
