/*
 * Creates, finds and destroys the application's views, each identified by the type of its
 * controller. Lookups search the world on each call instead of reading a table of open views.
 * Destruction is deferred, so a view that has been unloaded can still be found for a while, and
 * the lookup prefers one that is not on its way out. Some loads first clear the other views, while
 * those built on LoadSingle open over whatever is there. Loading and unloading the browse card
 * also switches the low-pass filter on spatial audio.
 */
#include "ui/ViewManager.h"

#include "ar/ARContentManager.h"
#include "ar/EditModeController.h"
#include "ar/ImageScanController.h"
#include "ar/PlaceableModel.h"
#include "ar/PlacementViewController.h"
#include "audio/AudioManager.h"
#include "capture/RecordButtonViewController.h"
#include "capture/ScreenRecViewController.h"
#include "capture/ScreenshotViewController.h"
#include "catalogue/BrowseViewController.h"
#include "catalogue/OuterBrowseController.h"
#include "catalogue/QuickAddViewController.h"
#include "core/AppServices.h"
#include "core/ApplicationManager.h"
#include "core/PreferenceKeys.h"
#include "engine/ui/Canvas.h"
#include "events/APIManager.h"
#include "events/PromptModalController.h"
#include "onboarding/GestureHelpController.h"
#include "onboarding/LearnHelpController.h"
#include "onboarding/OnboardingViewController.h"
#include "onboarding/OnboardingViewControllerEvents.h"
#include "onboarding/OnboardingViewControllerQUON.h"
#include "onboarding/PromptViewController.h"
#include "onboarding/SplashScreenController.h"
#include "onboarding/TutorialViewController.h"
#include "onboarding/VideoTutorialViewController.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "ui/HomeViewController.h"
#include "ui/MenuViewController.h"
#include "ui/NavigationViewController.h"
#include "ui/NewSettingsMenuController.h"
#include "ui/OpenGallerySettingsController.h"
#include "ui/OpenMicrophoneSettingsController.h"
#include "ui/OpenPhoneSettingsController.h"
#include "ui/SettingsMenuViewController.h"
#include "ui/UtilitiesViewController.h"
#include "ui/YesNoModalViewController.h"

namespace velmora {

// --- lookups and creation

namespace {
// The sweeping unloads use this to decide what survives, by root tag or by controller. A tutorial
// or utilities template whose root lost its tag would be swept away with the rest. Unloads aimed
// at one kind, such as UnloadUtilitiesView, do not ask and still remove these views.
bool KeptByEveryUnload(const ViewController& view) {
  const std::string& tag = view.Object().Tag();
  // The tutorial's bubble goes only with a change of the tutorial's state.
  return tag == "Tutorial" || tag == "Utilities" || view.Object().GetComponent<NavigationViewController>() ||
         view.Object().GetComponent<PromptViewController>();
}
} // namespace

// A view awaiting destruction is still found, but a fresh one of the same kind is preferred.
template <class T> T* ViewManager::Find() const {
  // Holds the first view awaiting destruction, as a fallback. With one leaving and one fresh view
  // the fresh one is returned; with only the leaving one, that is returned. A non-null result can
  // therefore still be about to disappear.
  T* pending = nullptr;
  for (T* view : GetWorld().FindObjectsOfType<T>(true)) {
    if (!view->Object().IsPendingDestroy())
      return view;
    if (!pending)
      pending = view;
  }
  return pending;
}

// Makes a new view without looking for an existing one; callers that want a single instance check
// first. The result is nullptr when the template yields no object or when its root has no T.
template <class T> T* ViewManager::Create(Views::Id id) {
  engine::SceneObject* root = GetWorld().Instantiate(ViewPrefabs.Get(id));
  if (!root)
    return nullptr;
  return root->GetComponent<T>();
}

// A second load returns the view already there, unchanged. Find also reports a view awaiting
// destruction when there is no other, and in that case too no new one is made.
template <class T> T* ViewManager::LoadSingle(Views::Id id) {
  if (T* live = Find<T>())
    return live;
  return Create<T>(id);
}

// Removes at most one view, the one Find prefers, and returns false when there was none.
template <class T> bool ViewManager::Unload() {
  T* view = Find<T>();
  if (!view)
    return false;
  GetWorld().Destroy(view->Object());
  return true;
}

// Only controllers on objects without a parent are listed, since those are the roots of views. A
// controller nested inside a view is left out because it goes with its root. Views already
// awaiting destruction can be in the list.
std::vector<ViewController*> ViewManager::LiveViews() const {
  std::vector<ViewController*> views;
  for (ViewController* controller : GetWorld().FindObjectsOfType<ViewController>(true))
    if (!controller->Object().Parent())
      views.push_back(controller);
  return views;
}

void ViewManager::PlayUnloadHaptic() { app::Haptic(platform::HapticPattern::Medium); }

// --- Get

HomeViewController* ViewManager::GetUI_Home() const { return Find<HomeViewController>(); }
// Like the other getters here, this searches anew on each call and can return nullptr, so callers
// check the result before use.
NavigationViewController* ViewManager::GetUI_NavigationView() const {
  return Find<NavigationViewController>();
}
UtilitiesViewController* ViewManager::GetUI_Utilities() const { return Find<UtilitiesViewController>(); }
MenuViewController* ViewManager::GetUI_MenuView() const { return Find<MenuViewController>(); }
YesNoModalViewController* ViewManager::GetUI_YesNoModal() const { return Find<YesNoModalViewController>(); }
OpenPhoneSettingsController* ViewManager::GetUI_OpenPhoneSettingsController() const {
  return Find<OpenPhoneSettingsController>();
}
OpenGallerySettingsController* ViewManager::GetUI_OpenGallerySettingsController() const {
  return Find<OpenGallerySettingsController>();
}
OpenMicrophoneSettingsController* ViewManager::GetUI_OpenMicrophoneSettingsController() const {
  return Find<OpenMicrophoneSettingsController>();
}
SettingsMenuViewController* ViewManager::GetUI_SettingsMenu() const {
  return Find<SettingsMenuViewController>();
}
NewSettingsMenuController* ViewManager::GetUI_NewSettingsMenu() const {
  return Find<NewSettingsMenuController>();
}
TutorialViewController* ViewManager::GetUI_Tutorial() const { return Find<TutorialViewController>(); }
PromptViewController* ViewManager::GetUI_Prompt() const { return Find<PromptViewController>(); }
SplashScreenController* ViewManager::GetUI_SplashScreen() const { return Find<SplashScreenController>(); }
OnboardingViewControllerQUON* ViewManager::GetUI_CardOnboardingQUON() const {
  return Find<OnboardingViewControllerQUON>();
}
OnboardingViewController* ViewManager::GetUI_CardOnboardingImageRecog() const {
  return Find<OnboardingViewController>();
}
OnboardingViewControllerEvents* ViewManager::GetUI_CardOnboardingEvents() const {
  return Find<OnboardingViewControllerEvents>();
}
GestureHelpController* ViewManager::GetUI_GestureHelp() const { return Find<GestureHelpController>(); }
LearnHelpController* ViewManager::GetUI_LearnHelp() const { return Find<LearnHelpController>(); }
VideoTutorialViewController* ViewManager::GetUI_VideoTutorialView() const {
  return Find<VideoTutorialViewController>();
}
PlacementViewController* ViewManager::GetUI_Placement() const { return Find<PlacementViewController>(); }
EditModeController* ViewManager::GetUI_Edit() const { return Find<EditModeController>(); }
ImageScanController* ViewManager::GetUI_ImageScan() const { return Find<ImageScanController>(); }
QuickAddViewController* ViewManager::GetUI_QuickAdd() const { return Find<QuickAddViewController>(); }
BrowseViewController* ViewManager::GetUI_Browse() const { return Find<BrowseViewController>(); }
OuterBrowseController* ViewManager::GetUI_BrowseOuter() const { return Find<OuterBrowseController>(); }
RecordButtonViewController* ViewManager::GetUI_RecordButton() const {
  return Find<RecordButtonViewController>();
}
ScreenshotViewController* ViewManager::GetUI_Screenshot() const { return Find<ScreenshotViewController>(); }
ScreenRecViewController* ViewManager::GetUI_ScreenRec() const { return Find<ScreenRecViewController>(); }
PromptModalController* ViewManager::GetUI_PromptModalView() const { return Find<PromptModalController>(); }

// --- Load

void ViewManager::LoadHomeView() {
  // The sweep spares an open home view, so loading home again keeps the existing one with its
  // state. Creation is also skipped when no home template is set.
  UnloadAllViewsExceptHomeAndPromptAndNavigationBar();
  if (!Find<HomeViewController>() && !ViewPrefabs.Get(Views::Id::HomeView).Empty())
    Create<HomeViewController>(Views::Id::HomeView);
}

void ViewManager::LoadNavigationMenu() {
  if (Find<NavigationViewController>())
    return;
  app::Log().Info("Loading Navigation Menu");
  Create<NavigationViewController>(Views::Id::NavigationView);
}

// This load and the similar ones below clear nothing: the view opens over those already present.
void ViewManager::LoadUtilites() { LoadSingle<UtilitiesViewController>(Views::Id::Utilities); }
void ViewManager::LoadMenuView() { LoadSingle<MenuViewController>(Views::Id::MenuView); }
void ViewManager::LoadYesNoModal() { LoadSingle<YesNoModalViewController>(Views::Id::YesNoModal); }
void ViewManager::LoadOpenPhoneSettingsView() {
  LoadSingle<OpenPhoneSettingsController>(Views::Id::OpenPhoneSettingsView);
}
void ViewManager::LoadOpenGallerySettingsView() {
  LoadSingle<OpenGallerySettingsController>(Views::Id::OpenGallerySettingsView);
}
void ViewManager::LoadOpenMicrophoneSettingsView() {
  LoadSingle<OpenMicrophoneSettingsController>(Views::Id::OpenMicrophoneSettingsView);
}
void ViewManager::LoadSettingsMenu() { LoadSingle<SettingsMenuViewController>(Views::Id::SettingsView); }
void ViewManager::LoadNewSettingsMenu() { LoadSingle<NewSettingsMenuController>(Views::Id::NewSettingsMenu); }
TutorialViewController* ViewManager::LoadTutorialView() {
  return LoadSingle<TutorialViewController>(Views::Id::TutorialView);
}

SplashScreenController* ViewManager::LoadSplashScreen() {
  // An existing splash screen is returned before the sweep, so a repeated call leaves the other
  // views alone.
  if (SplashScreenController* live = Find<SplashScreenController>())
    return live;
  UnloadAllViews();
  return Create<SplashScreenController>(Views::Id::SplashScreen);
}

void ViewManager::LoadCardOnboardingQUON() {
  LoadSingle<OnboardingViewControllerQUON>(Views::Id::CardOnboardingImageQUON);
}
void ViewManager::LoadCardOnboardingImageRecog() {
  LoadSingle<OnboardingViewController>(Views::Id::CardOnboardingImageRecog);
}
void ViewManager::LoadCardOnboardingEvents() {
  LoadSingle<OnboardingViewControllerEvents>(Views::Id::CardOnboardingEvents);
}
void ViewManager::LoadGestureHelp() { LoadSingle<GestureHelpController>(Views::Id::GestureHelp); }
void ViewManager::LoadLearnHelp() { LoadSingle<LearnHelpController>(Views::Id::LearnHelp); }

// The video type matters only for a newly created view. One that is already open is returned as it
// is, without restarting or changing its video.
VideoTutorialViewController* ViewManager::LoadVideoTutorialView(TutorialVideoType videoType) {
  if (VideoTutorialViewController* live = Find<VideoTutorialViewController>())
    return live;
  VideoTutorialViewController* created = Create<VideoTutorialViewController>(Views::Id::VideoTutorialView);
  if (created)
    created->PlayFromStart(videoType);
  return created;
}

void ViewManager::LoadPlacementView() {
  // The sweep has to come before the creation, because a placement view is not among the views it
  // spares and would be destroyed with the others.
  UnloadAllViews();
  if (!Find<PlacementViewController>())
    Create<PlacementViewController>(Views::Id::PlacementView);
}

void ViewManager::LoadEditView() { LoadSingle<EditModeController>(Views::Id::EditModeView); }

void ViewManager::LoadImageScanView() {
  UnloadAllViews();
  if (!Find<ImageScanController>())
    Create<ImageScanController>(Views::Id::ImageScanView);
}

void ViewManager::LoadQuickAddView() {
  UnloadAllViews();
  // The unload above leaves a picker that was open only until the frame ends: a fresh one replaces it,
  // and whichever picker stays gets the running event's featured monuments.
  QuickAddViewController* quickAdd = Find<QuickAddViewController>();
  if (!quickAdd || quickAdd->Object().IsPendingDestroy())
    quickAdd = Create<QuickAddViewController>(Views::Id::QuickAddView);
  if (!quickAdd)
    return;
  const APIManager& api = APIManager::instance();
  auto& featured = quickAdd->EventFeaturedMonumentList;
  bool complete = true;
  // The shorter of the two lists sets the limit: with three buttons and two names, buttons 0 and 1
  // are set and button 2 keeps its authored monument.
  for (std::size_t i = 0; i < featured.size() && i < api.EventFeaturedMonument.size(); ++i) {
    // An empty slot still uses up its index, so names and buttons stay paired: name 1 goes to
    // button 1 even when button 0 is absent.
    if (!featured[i])
      continue;
    // A name that is no monument ends the set-up there: the later buttons keep their authored
    // monuments and the featured copy and picture stay unset.
    if (!featured[i]->SetFigureToSelect(api.EventFeaturedMonument[i])) {
      complete = false;
      break;
    }
    app::Log().Info("Load Featured Monument" + api.EventFeaturedMonument[i]);
  }
  // The copy and picture go to the first button only. An empty name list also leaves the flag
  // true, so that button then still receives whatever copy and image path the API manager holds.
  if (complete && !featured.empty() && featured[0])
    featured[0]->SetFeatCopyAndFeatImg(api.featCopy, api.GetHeroImageLocalPath());
  // The picker's first frame hides the featured cards left unused, but the frame that opens it is drawn
  // before that: it must not show them either.
  if (api.isEventCurrentlyHappening)
    quickAdd->RefreshMonumentButtonsVisibility();
}

void ViewManager::LoadBrowseView() {
  // The card opens over the outer bar, which stays for as long as the monument is selected.
  for (ViewController* view : LiveViews())
    if (!KeptByEveryUnload(*view) && !view->Object().GetComponent<OuterBrowseController>())
      GetWorld().Destroy(view->Object());
  // With no card found there is nothing to destroy, so what remains of this call is its haptic;
  // the filter it turns off is turned on again below.
  if (!Find<BrowseViewController>())
    UnloadBrowseView();
  // Create is used and not LoadSingle, because a card removed by the sweep above can still be
  // found and LoadSingle would hand that one back.
  Create<BrowseViewController>(Views::Id::BrowseView);
  // UnloadBrowseView is the counterpart that turns this filter off again.
  AudioManager::instance().SetLowPassOnSpatialAudio(true);
}

void ViewManager::LoadBrowseOuterView() {
  UnloadAllViews();
  OuterBrowseController* live = Find<OuterBrowseController>();
  app::Log().Info("Outer browse view: " + (live ? live->Object().Name() : std::string()));
  if (!live)
    Create<OuterBrowseController>(Views::Id::BrowseOuter);
}

void ViewManager::LoadRecordButtonView() {
  LoadSingle<RecordButtonViewController>(Views::Id::RecordButtonView);
}

// The object is returned only when this call created the view. An existing view and a failed
// creation both give nullptr.
engine::SceneObject* ViewManager::LoadScreenshotView() {
  UnloadAllViews();
  if (Find<ScreenshotViewController>())
    return nullptr;
  ScreenshotViewController* created = Create<ScreenshotViewController>(Views::Id::ScreenshotView);
  return created ? &created->Object() : nullptr;
}

void ViewManager::LoadScreenRecView() {
  UnloadAllViews();
  if (!Find<ScreenRecViewController>())
    Create<ScreenRecViewController>(Views::Id::ScreenRecordView);
}

void ViewManager::LoadPromptViewModal(PromptModal type, int questionIndex) {
  const APIManager& api = APIManager::instance();
  // Question 0 can be shown without the cloud data, because the modal has a built-in prompt to
  // fall back on. The other questions wait until the prompts have loaded.
  if (questionIndex != 0 && !api.finishLoadingPromptsFromCloud) {
    app::Log().Info("Event prompts are not loaded from the cloud yet");
    return;
  }
  // A question whose stored answer mark is 1 is not asked again, and this is decided before any
  // modal is created.
  if (app::Prefs().GetInt(prefs::EventPromptAnswered(questionIndex)) == 1)
    return;
  // A modal that is already open is reused: it is given the new type and question below.
  PromptModalController* modal = Find<PromptModalController>();
  if (!modal) {
    // Instantiated here and not through Create, so that a template whose root lacks the controller
    // can be told apart from one that gave no object, and logged.
    engine::SceneObject* root = GetWorld().Instantiate(ViewPrefabs.Get(Views::Id::PromptModalView));
    modal = root ? root->GetComponent<PromptModalController>() : nullptr;
    if (root && !modal)
      app::Log().Info("controller is null");
  }
  // Stored even when null, so the field does not keep pointing at an earlier modal after a failed
  // load.
  promptModalView = modal;
  if (!modal)
    return;
  modal->LoadModal(type);
  const auto& questions = api.currentEventQeustionsList;
  // With three questions, index 2 loads the third. Index 3, or index 0 with an empty list, falls
  // through to the modal's default prompt, which is loaded as question 0.
  if (questionIndex >= 0 && static_cast<std::size_t>(questionIndex) < questions.size())
    modal->LoadQuestion(questionIndex, questions[static_cast<std::size_t>(questionIndex)]);
  else
    modal->LoadQuestion(0, modal->defaultOnBoardingPrompt);
}

// --- Unload

void ViewManager::UnloadHomeView() { Unload<HomeViewController>(); }
void ViewManager::UnloadUtilitiesView() {
  Unload<UtilitiesViewController>();
  app::Log().Info("unload utilities");
}
void ViewManager::UnloadMenuView() { Unload<MenuViewController>(); }
void ViewManager::UnloadOpenPhoneSettingsView() { Unload<OpenPhoneSettingsController>(); }
void ViewManager::UnloadOpenGallerySettingsView() { Unload<OpenGallerySettingsController>(); }
void ViewManager::UnloadOpenMicrophoneSettingsView() { Unload<OpenMicrophoneSettingsController>(); }
// The haptic does not depend on the result of the unload, so it is requested even when no menu was
// open. The other unloads that play it work the same way.
void ViewManager::UnloadSettingsMenuView() {
  Unload<SettingsMenuViewController>();
  PlayUnloadHaptic();
}
void ViewManager::UnloadPromptView() { Unload<PromptViewController>(); }
void ViewManager::UnloadGestureHelpView() {
  Unload<GestureHelpController>();
  PlayUnloadHaptic();
}
void ViewManager::UnloadLearnHelpView() {
  Unload<LearnHelpController>();
  PlayUnloadHaptic();
}
void ViewManager::UnloadPlacementView() { Unload<PlacementViewController>(); }
void ViewManager::UnloadEditView() { Unload<EditModeController>(); }
void ViewManager::UnloadImageScanView() { Unload<ImageScanController>(); }
void ViewManager::UnloadQuickAddView() {
  Unload<QuickAddViewController>();
  PlayUnloadHaptic();
}
// The filter is turned off whether or not a card was found, so calling this with no card open
// still restores the spatial sound.
void ViewManager::UnloadBrowseView() {
  Unload<BrowseViewController>();
  PlayUnloadHaptic();
  AudioManager::instance().SetLowPassOnSpatialAudio(false);
}
void ViewManager::UnloadBrowseOuterView() { Unload<OuterBrowseController>(); }

void ViewManager::UnloadPromptModalView() {
  Unload<PromptModalController>();
  // Closing the prompt brings back the utilities bar and the home canvas only in the Home state.
  // In other states the modal is simply removed.
  if (ApplicationManager::instance().CurrentAppState == ApplicationManager::AppState::Home) {
    LoadUtilites();
    ToggleHomeVisibility(true);
  }
}

void ViewManager::UnloadAllViews() {
  // LiveViews has collected the views into its own list beforehand, so destroying them does not
  // disturb the loop.
  for (ViewController* view : LiveViews())
    if (!KeptByEveryUnload(*view))
      GetWorld().Destroy(view->Object());
}

// Besides the views that every sweep keeps, this one spares the home view, the record button and
// an open prompt modal.
void ViewManager::UnloadAllViewsExceptHomeAndPromptAndNavigationBar() {
  for (ViewController* view : LiveViews()) {
    const engine::SceneObject& object = view->Object();
    if (KeptByEveryUnload(*view) || object.GetComponent<HomeViewController>() ||
        object.GetComponent<RecordButtonViewController>() || object.GetComponent<PromptModalController>())
      continue;
    // A view that is already leaving needs no second destroy, and skipping it keeps the log to
    // views removed by this call.
    if (object.IsPendingDestroy())
      continue;
    app::Log().Info("Destroying view: " + object.Name());
    GetWorld().Destroy(view->Object());
  }
}

// --- other operations

void ViewManager::ToggleHomeVisibility(bool isOn) {
  HomeViewController* home = Find<HomeViewController>();
  if (!home) {
    app::Log().Info("Cannot find home view when trying to toggle visibility");
    return;
  }
  // Only the first canvas found under the root's children is switched. The root itself is never
  // touched, so the home controller's own object keeps its active state.
  for (engine::SceneObject* child : home->Object().Children())
    if (auto* canvas = child->GetComponentInChildren<engine::Canvas>(true)) {
      canvas->Object().SetActive(isOn);
      return;
    }
}

// The bar ignores a request to show the button outside Edit mode, and it works the button out
// again on its next frame. A call here therefore takes effect at once but does not hold the state.
void ViewManager::ToggleClearARSpaceButton(bool isOn) {
  if (UtilitiesViewController* utilities = Find<UtilitiesViewController>())
    utilities->ToggleResetARButton(isOn);
}

void ViewManager::ToggleModelEditButtons(bool isOn) {
  if (EditModeController* edit = Find<EditModeController>())
    edit->ToggleModelEditing(isOn);
}

void ViewManager::ToggleVisualEditor() {
  // The flag changes before the event goes out, so a listener that reads it sees the new value.
  IsVisualEditorEnabled = !IsVisualEditorEnabled;
  UpdateVisualEditorToggleButtons.Invoke();
  ARContentManager& ar = ARContentManager::instance();
  if (IsVisualEditorEnabled) {
    // In Learn mode the flag and the toggle buttons change, but no gizmo appears and the edit
    // buttons are not touched. Turning the editor off has no such check, so gizmos are removed in
    // either mode.
    if (ApplicationManager::instance().CurrentSelectMode == ApplicationManager::SelectMode::Learn)
      return;
    if (PlaceableModel* editable = ar.GetEditablePlaceableModel())
      editable->EnableGizmo(EditState::Move);
  } else if (PlaceableModel* editable = ar.GetEditablePlaceableModel()) {
    editable->DisableGizmos();
  }
  // The edit view's buttons follow the flag only while a model is being edited; in other states
  // they are left alone.
  if (ApplicationManager::instance().CurrentAppState == ApplicationManager::AppState::ModelEdit)
    ToggleModelEditButtons(IsVisualEditorEnabled);
}

// Returns at once; the waiting happens in the routine.
void ViewManager::OpenScanHomeWithDelay(float delay) { StartRoutine(OpenScanHomeAfter(delay)); }

engine::Routine ViewManager::OpenScanHomeAfter(float delay) {
  co_await engine::WaitSeconds(delay);
  // The view is looked up after the wait and not before, because it can be unloaded or replaced in
  // the meantime. If none is there by then, nothing happens.
  if (ImageScanController* scan = Find<ImageScanController>())
    scan->OpenScanHome();
}

} // namespace velmora
