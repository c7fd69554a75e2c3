/*
 * Fills the component registry that content templates build from, pairing names used in the
 * templates with ways to make the components. Plain makes a default-constructed object and ignores
 * the JSON. View lets the type read its own properties when it can, then adds the button names
 * that view controllers share. The registry's own Register<T> serves the remaining types, with no
 * factory given here. BuildMainScene calls RegisterAppComponents before it loads the views or
 * builds any screen, so the names are known by the time a template is instantiated.
 */
#include "startup/AppComponents.h"

#include "ar/EditGizmo.h"
#include "ar/EditModeController.h"
#include "ar/ImageScanController.h"
#include "ar/LevitateModelOnPlace.h"
#include "ar/MonumentEffects.h"
#include "ar/MonumentParticleSystem.h"
#include "ar/PinchScale.h"
#include "ar/PlaceableAnimation.h"
#include "ar/PlaceableModel.h"
#include "ar/PlacementViewController.h"
#include "ar/QuillAnimComponent.h"
#include "ar/TwistRotate.h"
#include "ar/TwoWayPortal.h"
#include "ar/cloudanchor/ARViewManager.h"
#include "ar/cloudanchor/Gca_Status.h"
#include "ar/cloudanchor/PersistentCloudAnchorsController.h"
#include "ar/cloudanchor/ResolveMenuManager.h"
#include "audio/AudioPlayer.h"
#include "audio/MiniAudioPlayer.h"
#include "audio/NarrationTranscript.h"
#include "capture/ButtonScreenRecord.h"
#include "capture/RecordButton.h"
#include "capture/RecordButtonViewController.h"
#include "capture/ScreenRecViewController.h"
#include "capture/ScreenShot.h"
#include "capture/ScreenshotViewController.h"
#include "catalogue/BrowseOuterViewController.h"
#include "catalogue/BrowseViewController.h"
#include "catalogue/ButtonAddToSpace.h"
#include "catalogue/ButtonBrowseFigureSelect.h"
#include "catalogue/ButtonQuickAdd.h"
#include "catalogue/ButtonThumbnail.h"
#include "catalogue/ExtendResourceController.h"
#include "catalogue/GetInvolvedModuleController.h"
#include "catalogue/OpenHyperlinks.h"
#include "catalogue/OuterBrowseController.h"
#include "catalogue/QuickAddViewController.h"
#include "catalogue/VerticalSwipe.h"
#include "engine/ComponentRegistry.h"
#include "events/PromptAnswerButton.h"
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
#include "ui/AndroidSettingsButton.h"
#include "ui/ButtonLearnEditToggle.h"
#include "ui/ButtonOpenPhoneSettings.h"
#include "ui/ButtonToggle.h"
#include "ui/HomeViewController.h"
#include "ui/MenuViewController.h"
#include "ui/NavigationViewController.h"
#include "ui/NewSettingsMenuController.h"
#include "ui/OnTouchButton.h"
#include "ui/OpenGallerySettingsController.h"
#include "ui/OpenMicrophoneSettingsController.h"
#include "ui/OpenPhoneSettingsController.h"
#include "ui/SettingsMenuViewController.h"
#include "ui/SideSwipe.h"
#include "ui/ToggleSideSwipe.h"
#include "ui/UtilitiesViewController.h"
#include "ui/YesNoModalViewController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace velmora {

namespace {

// A component that takes no authored properties.
template <class T> void Plain(engine::ComponentRegistry& registry, const char* name) {
  // The factory drops both its arguments, so properties written for such a component have no
  // effect and raise no error here. T needs a default constructor. A type that gains authored
  // properties has to move from this helper to View or Register<T>, or its values will stay at
  // their defaults.
  registry.Register(
      name, [](const nlohmann::json&, const engine::TemplateContext&) -> std::unique_ptr<engine::Component> {
        return std::make_unique<T>();
      });
}

// A view's controller: its own authored properties, if it reads any, and the names of the buttons that
// get the touch-press effect ("VisualFeedbackButtons", element names of the view).
template <class T> void View(engine::ComponentRegistry& registry, const char* name) {
  // The factory works in two stages: T is made first, from its own JSON or by default, and the
  // button names are appended afterwards. The second stage is compiled for every T, so each needs
  // a visualFeedbackButtonNames member that takes strings through push_back, even if no template
  // uses the list. The names are only stored here; no button is looked up.
  registry.Register(name,
                    [](const nlohmann::json& properties,
                       const engine::TemplateContext& context) -> std::unique_ptr<engine::Component> {
                      std::unique_ptr<T> view;
                      // Decided at compile time for each T. The test asks only whether the call is
                      // valid, so a FromJson with other parameters is passed over without a
                      // message and T is default-constructed. A FromJson inherited from a base and
                      // returning the base's pointer passes the test, then fails to compile on the
                      // assignment.
                      if constexpr (requires { T::FromJson(properties, context); })
                        view = T::FromJson(properties, context);
                      else
                        view = std::make_unique<T>();
                      // The key is optional, and leaving it out keeps whatever names T already
                      // has. A null value differs from a missing key: it is found, is not an array
                      // and throws.
                      if (const auto it = properties.find("VisualFeedbackButtons"); it != properties.end()) {
                        if (!it->is_array())
                          throw std::invalid_argument(
                              "VisualFeedbackButtons must be a list of element names");
                        // An empty list adds nothing. ["A", "B"] appends A and then B, duplicates
                        // are kept, and an entry that is not a string makes get throw, which ends
                        // the build of this view.
                        for (const auto& button : *it)
                          view->visualFeedbackButtonNames.push_back(button.get<std::string>());
                      }
                      return view;
                    });
}

} // namespace

// The strings are the contract with the content. They equal the class names, but nothing ties the
// two together, so renaming a class means leaving its string alone or changing the templates too.
// The helper chosen on a line decides how the component's JSON is treated.
void RegisterAppComponents(engine::ComponentRegistry& registry) {
  View<HomeViewController>(registry, "HomeViewController");
  View<NavigationViewController>(registry, "NavigationViewController");
  View<UtilitiesViewController>(registry, "UtilitiesViewController");
  View<MenuViewController>(registry, "MenuViewController");
  View<YesNoModalViewController>(registry, "YesNoModalViewController");
  View<OpenPhoneSettingsController>(registry, "OpenPhoneSettingsController");
  View<OpenGallerySettingsController>(registry, "OpenGallerySettingsController");
  View<OpenMicrophoneSettingsController>(registry, "OpenMicrophoneSettingsController");
  View<SettingsMenuViewController>(registry, "SettingsMenuViewController");
  View<NewSettingsMenuController>(registry, "NewSettingsMenuController");
  View<TutorialViewController>(registry, "TutorialViewController");
  View<PromptViewController>(registry, "PromptViewController");
  View<SplashScreenController>(registry, "SplashScreenController");
  View<OnboardingViewControllerQUON>(registry, "OnboardingViewControllerQUON");
  View<OnboardingViewController>(registry, "OnboardingViewController");
  View<OnboardingViewControllerEvents>(registry, "OnboardingViewControllerEvents");
  View<GestureHelpController>(registry, "GestureHelpController");
  View<LearnHelpController>(registry, "LearnHelpController");
  View<VideoTutorialViewController>(registry, "VideoTutorialViewController");
  View<PlacementViewController>(registry, "PlacementViewController");
  View<EditModeController>(registry, "EditModeController");
  View<ImageScanController>(registry, "ImageScanController");
  View<PersistentCloudAnchorsController>(registry, "PersistentCloudAnchorsController");
  View<ARViewManager>(registry, "ARViewManager");
  View<ResolveMenuManager>(registry, "ResolveMenuManager");
  // Goes through Register<T>, so View's handling of VisualFeedbackButtons does not apply to it.
  registry.Register<Gca_Status>("Gca_Status");
  View<QuickAddViewController>(registry, "QuickAddViewController");
  View<BrowseViewController>(registry, "BrowseViewController");
  View<OuterBrowseController>(registry, "OuterBrowseController");
  View<BrowseOuterViewController>(registry, "BrowseOuterViewController");
  View<GetInvolvedModuleController>(registry, "GetInvolvedModuleController");
  // Unlike the controllers above, this one goes through Plain, so settings in its template entry
  // are ignored.
  Plain<ExtendResourceController>(registry, "ExtendResourceController");
  registry.Register<ButtonBrowseFigureSelect>("ButtonBrowseFigureSelect");
  Plain<OpenHyperlinks>(registry, "OpenHyperlinks");
  Plain<VerticalSwipe>(registry, "VerticalSwipe");
  Plain<AudioPlayer>(registry, "AudioPlayer");
  Plain<MiniAudioPlayer>(registry, "MiniAudioPlayer");
  Plain<NarrationTranscript>(registry, "NarrationTranscript");
  View<RecordButtonViewController>(registry, "RecordButtonViewController");
  View<ScreenshotViewController>(registry, "ScreenshotViewController");
  View<ScreenRecViewController>(registry, "ScreenRecViewController");
  Plain<ButtonScreenRecord>(registry, "ButtonScreenRecord");
  Plain<RecordButton>(registry, "RecordButton");
  Plain<ScreenShot>(registry, "ScreenShot");
  View<PromptModalController>(registry, "PromptModalController");
  registry.Register<PromptAnswerButton>("PromptAnswerButton");
  Plain<OnTouchButton>(registry, "OnTouchButton");
  registry.Register<ButtonQuickAdd>("ButtonQuickAdd");
  registry.Register<ButtonAddToSpace>("ButtonAddToSpace");
  registry.Register<ButtonThumbnail>("ButtonThumbnail");
  registry.Register<PlaceableModel>("PlaceableModel");
  registry.Register<EditGizmo>("EditGizmo");
  registry.Register<PinchScale>("PinchScale");
  registry.Register<TwistRotate>("TwistRotate");
  Plain<MonumentEffects>(registry, "MonumentEffects");
  Plain<LevitateModelOnPlace>(registry, "LevitateModelOnPlace");
  registry.Register<QuillAnimComponent>("QuillAnimComponent");
  registry.Register<MonumentParticleSystem>("MonumentParticleSystem");
  registry.Register<TwoWayPortal>("TwoWayPortal");
  registry.Register<PlaceableAnimation>("PlaceableAnimation");
  registry.Register<ButtonToggle>("ButtonToggle");
  // Derives from ButtonToggle but declares its own FromJson returning its own type; the inherited
  // one would build a plain ButtonToggle without the two sprites.
  registry.Register<ButtonLearnEditToggle>("ButtonLearnEditToggle");
  registry.Register<SideSwipe>("SideSwipe");
  Plain<ToggleSideSwipe>(registry, "ToggleSideSwipe");
  Plain<AndroidSettingsButton>(registry, "AndroidSettingsButton");
  // Opens the same page as AndroidSettingsButton, but binds its button at creation, while that one
  // waits for its first frame.
  Plain<ButtonOpenPhoneSettings>(registry, "ButtonOpenPhoneSettings");
}

} // namespace velmora
