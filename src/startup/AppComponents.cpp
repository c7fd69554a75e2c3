#include "startup/AppComponents.h"

#include "ar/EditGizmo.h"
#include "ar/EditModeController.h"
#include "ar/ImageScanController.h"
#include "ar/PinchScale.h"
#include "ar/PlaceableModel.h"
#include "ar/PlacementViewController.h"
#include "ar/TwistRotate.h"
#include "capture/ButtonScreenRecord.h"
#include "capture/RecordButton.h"
#include "capture/RecordButtonViewController.h"
#include "capture/ScreenRecViewController.h"
#include "capture/ScreenShot.h"
#include "capture/ScreenshotViewController.h"
#include "catalogue/BrowseViewController.h"
#include "catalogue/ButtonAddToSpace.h"
#include "catalogue/ButtonQuickAdd.h"
#include "catalogue/ButtonThumbnail.h"
#include "catalogue/OuterBrowseController.h"
#include "catalogue/QuickAddViewController.h"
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

namespace velmora {

namespace {

// A component that takes no authored properties.
template <class T> void Plain(engine::ComponentRegistry& registry, const char* name) {
  registry.Register(
      name, [](const nlohmann::json&, const engine::TemplateContext&) -> std::unique_ptr<engine::Component> {
        return std::make_unique<T>();
      });
}

} // namespace

void RegisterAppComponents(engine::ComponentRegistry& registry) {
  Plain<HomeViewController>(registry, "HomeViewController");
  Plain<NavigationViewController>(registry, "NavigationViewController");
  Plain<UtilitiesViewController>(registry, "UtilitiesViewController");
  Plain<MenuViewController>(registry, "MenuViewController");
  Plain<YesNoModalViewController>(registry, "YesNoModalViewController");
  Plain<OpenPhoneSettingsController>(registry, "OpenPhoneSettingsController");
  Plain<OpenGallerySettingsController>(registry, "OpenGallerySettingsController");
  Plain<OpenMicrophoneSettingsController>(registry, "OpenMicrophoneSettingsController");
  Plain<SettingsMenuViewController>(registry, "SettingsMenuViewController");
  Plain<NewSettingsMenuController>(registry, "NewSettingsMenuController");
  Plain<TutorialViewController>(registry, "TutorialViewController");
  Plain<PromptViewController>(registry, "PromptViewController");
  Plain<SplashScreenController>(registry, "SplashScreenController");
  Plain<OnboardingViewControllerQUON>(registry, "OnboardingViewControllerQUON");
  Plain<OnboardingViewController>(registry, "OnboardingViewController");
  Plain<OnboardingViewControllerEvents>(registry, "OnboardingViewControllerEvents");
  Plain<GestureHelpController>(registry, "GestureHelpController");
  Plain<LearnHelpController>(registry, "LearnHelpController");
  Plain<VideoTutorialViewController>(registry, "VideoTutorialViewController");
  registry.Register<PlacementViewController>("PlacementViewController");
  registry.Register<EditModeController>("EditModeController");
  Plain<ImageScanController>(registry, "ImageScanController");
  Plain<QuickAddViewController>(registry, "QuickAddViewController");
  Plain<BrowseViewController>(registry, "BrowseViewController");
  Plain<OuterBrowseController>(registry, "OuterBrowseController");
  Plain<RecordButtonViewController>(registry, "RecordButtonViewController");
  Plain<ScreenshotViewController>(registry, "ScreenshotViewController");
  Plain<ScreenRecViewController>(registry, "ScreenRecViewController");
  Plain<ButtonScreenRecord>(registry, "ButtonScreenRecord");
  Plain<RecordButton>(registry, "RecordButton");
  Plain<ScreenShot>(registry, "ScreenShot");
  Plain<PromptModalController>(registry, "PromptModalController");
  registry.Register<PromptAnswerButton>("PromptAnswerButton");
  Plain<OnTouchButton>(registry, "OnTouchButton");
  registry.Register<ButtonQuickAdd>("ButtonQuickAdd");
  registry.Register<ButtonAddToSpace>("ButtonAddToSpace");
  registry.Register<ButtonThumbnail>("ButtonThumbnail");
  registry.Register<PlaceableModel>("PlaceableModel");
  registry.Register<EditGizmo>("EditGizmo");
  registry.Register<PinchScale>("PinchScale");
  registry.Register<TwistRotate>("TwistRotate");
  registry.Register<ButtonToggle>("ButtonToggle");
  registry.Register<ButtonLearnEditToggle>("ButtonLearnEditToggle");
  registry.Register<SideSwipe>("SideSwipe");
  Plain<ToggleSideSwipe>(registry, "ToggleSideSwipe");
  Plain<AndroidSettingsButton>(registry, "AndroidSettingsButton");
  Plain<ButtonOpenPhoneSettings>(registry, "ButtonOpenPhoneSettings");
}

} // namespace velmora
