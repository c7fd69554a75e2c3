/*
 * Gives the UI one place to open, look up and close screens and to share a few flags between them.
 * The screens come from the templates in ViewPrefabs, and the private function templates take a
 * controller type, a Views::Id or both. The confirmation modal gets no arguments: its opener
 * stores a ModalState here, then calls LoadYesNoModal, and the modal picks the value up on its
 * first frame. The modal also writes back, clearing the record button and clear-space flags when
 * the last placed monument is deleted.
 */
#pragma once

#include "core/MonoSingleton.h"
#include "engine/Event.h"
#include "ui/Views.h"
#include "ui/YesNoModalViewController.h"

namespace velmora {

// Forward declarations are enough for controllers used only through pointers or a Ref. The modal's
// header is included in full because ModalState is nested in its class and cannot be forward
// declared.
class BrowseViewController;
class EditModeController;
class GestureHelpController;
class HomeViewController;
class ImageScanController;
class LearnHelpController;
class MenuViewController;
class NavigationViewController;
class NewSettingsMenuController;
class OnboardingViewController;
class OnboardingViewControllerEvents;
class OnboardingViewControllerQUON;
class OpenGallerySettingsController;
class OpenMicrophoneSettingsController;
class OpenPhoneSettingsController;
class OuterBrowseController;
class PlacementViewController;
class PromptModalController;
class PromptViewController;
class QuickAddViewController;
class RecordButtonViewController;
class ScreenRecViewController;
class ScreenshotViewController;
class SettingsMenuViewController;
class SplashScreenController;
class TutorialViewController;
class UtilitiesViewController;
class VideoTutorialViewController;
class ViewController;
class YesNoModalViewController;
// A scoped enum without a stated type is based on int, so it can be passed by value here while its
// enumerators stay unknown.
enum class PromptModal;
enum class TutorialVideoType;

// Creates views from the registry's templates, finds them by controller type, destroys them, and keeps
// the flags several views share. At most one view of each kind lives; destroying a view takes effect at
// the end of the frame and until then every Get and every Load's check still finds it.
class ViewManager : public MonoSingleton<ViewManager> {
public:
  using ModalState = YesNoModalViewController::ModalState;

  // Holds one slot per Views::Id. Slots contain default-constructed templates until
  // Views::LoadFrom or Set fills them.
  Views ViewPrefabs;
  bool HasUserPlayedNarration = false;
  bool IsRecordButtonAssociatedWithHomeView = false;
  bool IsVisualEditorEnabled = false;
  // Carries no arguments, so a subscriber that needs the current state has to read
  // IsVisualEditorEnabled.
  engine::Event<> UpdateVisualEditorToggleButtons;
  engine::Ref<PromptModalController> promptModalView;
  bool IsClearARSpaceAvailable = false;
  // The modal does not reset this after use, so a value left from an earlier confirmation applies
  // to the next one unless the opener sets it again.
  ModalState modalState = ModalState::Default;

  // --- Get: the live view's controller or nullptr
  HomeViewController* GetUI_Home() const;
  NavigationViewController* GetUI_NavigationView() const;
  UtilitiesViewController* GetUI_Utilities() const;
  MenuViewController* GetUI_MenuView() const;
  YesNoModalViewController* GetUI_YesNoModal() const;
  OpenPhoneSettingsController* GetUI_OpenPhoneSettingsController() const;
  OpenGallerySettingsController* GetUI_OpenGallerySettingsController() const;
  OpenMicrophoneSettingsController* GetUI_OpenMicrophoneSettingsController() const;
  SettingsMenuViewController* GetUI_SettingsMenu() const;
  NewSettingsMenuController* GetUI_NewSettingsMenu() const;
  TutorialViewController* GetUI_Tutorial() const;
  PromptViewController* GetUI_Prompt() const;
  SplashScreenController* GetUI_SplashScreen() const;
  OnboardingViewControllerQUON* GetUI_CardOnboardingQUON() const;
  OnboardingViewController* GetUI_CardOnboardingImageRecog() const;
  OnboardingViewControllerEvents* GetUI_CardOnboardingEvents() const;
  GestureHelpController* GetUI_GestureHelp() const;
  LearnHelpController* GetUI_LearnHelp() const;
  VideoTutorialViewController* GetUI_VideoTutorialView() const;
  PlacementViewController* GetUI_Placement() const;
  EditModeController* GetUI_Edit() const;
  ImageScanController* GetUI_ImageScan() const;
  QuickAddViewController* GetUI_QuickAdd() const;
  BrowseViewController* GetUI_Browse() const;
  OuterBrowseController* GetUI_BrowseOuter() const;
  RecordButtonViewController* GetUI_RecordButton() const;
  ScreenshotViewController* GetUI_Screenshot() const;
  ScreenRecViewController* GetUI_ScreenRec() const;
  PromptModalController* GetUI_PromptModalView() const;

  // --- Load
  void LoadHomeView();
  void LoadNavigationMenu();
  void LoadUtilites();
  void LoadMenuView();
  // For example, SetModalStateToDeleteMonument() followed by this call gives a modal that shows
  // DeleteMonumentPrompt and runs OnDelete on Yes.
  void LoadYesNoModal();
  void LoadOpenPhoneSettingsView();
  void LoadOpenGallerySettingsView();
  void LoadOpenMicrophoneSettingsView();
  void LoadSettingsMenu();
  void LoadNewSettingsMenu();
  TutorialViewController* LoadTutorialView();
  SplashScreenController* LoadSplashScreen();
  void LoadCardOnboardingQUON();
  void LoadCardOnboardingImageRecog();
  void LoadCardOnboardingEvents();
  void LoadGestureHelp();
  void LoadLearnHelp();
  VideoTutorialViewController* LoadVideoTutorialView(TutorialVideoType videoType);
  void LoadPlacementView();
  void LoadEditView();
  void LoadImageScanView();
  void LoadQuickAddView();
  void LoadBrowseView();
  void LoadBrowseOuterView();
  void LoadRecordButtonView();
  engine::SceneObject* LoadScreenshotView();
  void LoadScreenRecView();
  void LoadPromptViewModal(PromptModal type, int questionIndex);

  // --- Unload
  void UnloadHomeView();
  void UnloadUtilitiesView();
  void UnloadMenuView();
  void UnloadOpenPhoneSettingsView();
  void UnloadOpenGallerySettingsView();
  void UnloadOpenMicrophoneSettingsView();
  void UnloadSettingsMenuView();
  void UnloadPromptView();
  void UnloadGestureHelpView();
  void UnloadLearnHelpView();
  void UnloadPlacementView();
  void UnloadEditView();
  void UnloadImageScanView();
  void UnloadQuickAddView();
  void UnloadBrowseView();
  void UnloadBrowseOuterView();
  void UnloadPromptModalView();
  void UnloadAllViews();
  void UnloadAllViewsExceptHomeAndPromptAndNavigationBar();

  // --- other operations
  void ToggleHomeVisibility(bool isOn);
  void ToggleClearARSpaceButton(bool isOn);
  void ToggleModelEditButtons(bool isOn);
  void ToggleVisualEditor();
  bool GetIsVisualEditorEnabled() const { return IsVisualEditorEnabled; }
  bool GetIsClearARSpaceAvailable() const { return IsClearARSpaceAvailable; }
  // The delete confirmation assigns the public field directly, so logic added to this setter would
  // not run for that change.
  void SetIsClearARSpaceAvailable(bool available) { IsClearARSpaceAvailable = available; }
  void AssociateRecordButtonWithHomeView(bool associated) {
    IsRecordButtonAssociatedWithHomeView = associated;
  }
  ModalState GetCurrentModalState() const { return modalState; }
  void SetModalState(ModalState state) { modalState = state; }
  // Selects ClearARSpace, not ResetGCA. The modal then chooses between two prompts by the current
  // app mode.
  void SetModalStateToResetAR() { modalState = ModalState::ClearARSpace; }
  void SetModalStateToDeleteMonument() { modalState = ModalState::DeleteMonument; }
  void OpenScanHomeWithDelay(float delay);

  // Every live view (root objects carrying a view controller), in creation order.
  std::vector<ViewController*> LiveViews() const;

private:
  // The const covers the manager only: the controller found is returned as a mutable pointer.
  template <class T> T* Find() const;
  // Nothing in the signature ties T to id, so the caller must pair them correctly, such as
  // GestureHelpController with Views::Id::GestureHelp.
  template <class T> T* Create(Views::Id id);
  template <class T> T* LoadSingle(Views::Id id);
  template <class T> bool Unload();
  void PlayUnloadHaptic();
  engine::Routine OpenScanHomeAfter(float delay);
};

} // namespace velmora
