#pragma once

#include "engine/Template.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

// The registry of the 29 view templates, one per screen, named by their properties (HomeView,
// BrowseOuter, CardOnboardingImageQUON ...). Each template is content/views/<property>.json.
class Views {
public:
  enum class Id {
    HomeView,
    NavigationView,
    Utilities,
    MenuView,
    YesNoModal,
    OpenPhoneSettingsView,
    OpenGallerySettingsView,
    OpenMicrophoneSettingsView,
    SettingsView,
    NewSettingsMenu,
    TutorialView,
    PromptView,
    SplashScreen,
    CardOnboardingImageQUON,
    CardOnboardingImageRecog,
    CardOnboardingEvents,
    GestureHelp,
    LearnHelp,
    VideoTutorialView,
    PlacementView,
    EditModeView,
    ImageScanView,
    QuickAddView,
    BrowseView,
    BrowseOuter,
    RecordButtonView,
    ScreenshotView,
    ScreenRecordView,
    PromptModalView
  };
  static constexpr std::size_t kCount = 29;

  static std::string_view PropertyName(Id id);
  static const std::array<Id, kCount>& All();

  // Reads every template of the folder. A missing or broken template fails the whole registry, naming
  // the file, since a deployment without a screen must not start.
  bool LoadFrom(const std::filesystem::path& folder, std::string& error);

  const engine::Template& Get(Id id) const { return templates_[static_cast<std::size_t>(id)]; }
  void Set(Id id, engine::Template source) { templates_[static_cast<std::size_t>(id)] = std::move(source); }

private:
  std::array<engine::Template, kCount> templates_;
};

} // namespace velmora
