/*
 * Declares the one application-wide controller and the shared state that goes with it. The fields
 * are public, so writing one directly skips the logging of its setter and, for the mode, the
 * removal of the placed models. Callers use the public operations to change screens, while the
 * private routines carry out the steps that have to wait.
 */
#pragma once

#include "ar/EditState.h"
#include "catalogue/ContentRef.h"
#include "catalogue/Monuments.h"
#include "core/MonoSingleton.h"
#include "engine/Ref.h"

#include <string>
#include <string_view>

namespace velmora::engine {
class Button;
class CanvasGroup;
} // namespace velmora::engine

namespace velmora {

// A scoped enum declared this way has int as its underlying type, so it can be passed by value
// here without its definition.
enum class TutorialVideoType;

// Owns the screen state, the working mode and the select mode, and carries out every screen change:
// each opening operation sets the state, has the view manager unload and load views, and switches AR
// features through the AR content and image recognition managers.
class ApplicationManager : public MonoSingleton<ApplicationManager> {
public:
  // The order is tied to the name table behind ToString, so both must change together.
  enum class AppState {
    Start,
    Home,
    Browse,
    QuickAdd,
    StickerScan,
    Scan,
    Placement,
    Edit,
    ModelEdit,
    ScreenRecord,
    About,
    Menu,
    Onboarding
  };
  enum class AppMode { Gallery, ImageRecognition, GoogleCloudAnchor };
  enum class SelectMode { Learn, Edit };
  enum class BuildMode { Public, QUON };

  // Preference key that holds 1 once the mode has been activated by the debug button.
  static constexpr const char* KEY_GCA_MODE_ACTIVE = "GCA_Mode_Active";

  // --- fields (names as the rest of the application reads them)
  BuildMode CurrentBuildMode = BuildMode::QUON;
  std::string JWT_Token;
  int anchorLifetime = 365;
  std::string videoPath;
  // The file that ExitScreenshot deletes; an empty path means there is nothing to delete.
  std::string photoPath;
  engine::Ref<engine::CanvasGroup> Lockup;
  bool isDoneTakingScreenshot = false;
  bool isDebug = false;
  // Outlives a single edit, so the tool carries over between monuments. StartARApplication, and an
  // edit begun with no previous selection, set it back to Move.
  EditState GlobalEditState = EditState::Move;
  // True from a session start without camera permission until a later start that has it.
  bool requestedCameraPermissions = false;
  AppState CurrentAppState = AppState::Start;
  SelectMode CurrentSelectMode = SelectMode::Learn;
  AppMode CurrentAppMode = AppMode::Gallery;
  // This and arSession are looked up in the scene when unassigned and can still be null
  // afterwards, so uses test them first.
  engine::Ref<engine::Component> inputManager;
  engine::Ref<engine::Component> arSession;
  // Button presses since the anchor setup was last opened or closed.
  int _debugTapCount = 0;
  bool isOpenAppPromotedShown = false;
  bool shouldShowOnBoardPrompt = false;
  ClipRef DefaultPlaceholderAudio;
  engine::Ref<engine::SceneObject> _googleCloudAnchorManager;
  engine::Ref<engine::Button> _GCA_DebugButton;
  bool hasGCAARviewBeenCreated = false;
  // These three flags are set on losing focus in the matching situation and cleared when focus
  // returns.
  bool LostFocusDuringEditMode = false;
  bool LostFocusDuringScanMode = false;
  bool LostFocusDuringMicSettings = false;

  // --- setters, each logging its change
  void SetCurrentAppState(AppState state);
  void SetCurrentAppMode(AppMode mode);
  void SetSelectMode(SelectMode mode);

  // --- screen operations
  void OpenSplashScreen();
  void OpenSwipeOnboarding();
  void StartARApplication();
  void StartARSession();
  void OpenHome();
  void OpenBrowse();
  void OpenBrowseOnSwitch();
  void OpenQuickAdd();
  void OpenImageScan();
  void OpenEditMode();
  void OpenModelForEditing(Monuments figure);
  void CleanupOnExitingEditMode();
  // Needs a monument selected beforehand.
  void OpenPlacementMode();
  void SwitchAppModeAndOpenPlacementView();
  void ConfirmModelPlacement();
  void OpenScanTutorial();
  void OpenPlaceTutorial();
  void OpenVideoTutorial(TutorialVideoType videoType);
  void OpenCloudAnchorSetup();
  void CloseCloudAnchorSetup();
  void HandleGCADebugMode();
  void ExitScreenRecording();
  void ExitScreenshot();
  void OpenVidora();
  void QuitApplication();
  bool HasUserRunVersionBefore();

  // --- permissions and focus
  bool UserHasGrantedCameraPermissions() const;
  bool UserHasGrantedMicrophonePermissions() const;
  bool UserHasRequestedMicPermissions() const;
  void RequestMicPermissions();
  // With false it returns at once, so only a call with true checks anything.
  void CheckCameraPermissions(bool isFocused);
  void AskForCameraAfterPause();
  void RestartARSession();

  // The address OpenVidora opens (a deployment setting).
  std::string vidoraUrl;

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFocusChanged(bool hasFocus) override;

private:
  engine::Routine AskForCameraAfterPauseRoutine();
  engine::Routine RestartARSessionRoutine();
  void OnLostFocus();
  void OnRegainedFocus();
  engine::Routine LoadBrowseViewAfterDelay();
  engine::Routine DisableCollidersOnPlacedMonumentsForAFrameAndReset();
  engine::Routine ReopenPlacementViewIfMissing();
  void SetCloudAnchorExtensionEnabled(bool enabled);
};

std::string_view ToString(ApplicationManager::AppState state);
std::string_view ToString(ApplicationManager::AppMode mode);
std::string_view ToString(ApplicationManager::SelectMode mode);
std::string_view ToString(ApplicationManager::BuildMode mode);

} // namespace velmora
