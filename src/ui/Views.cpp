/*
 * Turns view ids into template file names and fills the registry from a folder. The numeric value
 * of an id is the index into the name table, the list of all ids and the template slots, so these
 * agree only while they share the enum's order. LoadFrom walks the ids in that order and stops at
 * the first template it cannot use.
 */
#include "ui/Views.h"

namespace velmora {

namespace {

// Must follow the order of Views::Id: BrowseOuter has value 24 and so needs the name at index 24.
// Too many names fail to compile, but too few leave empty names at the end.
constexpr std::array<std::string_view, Views::kCount> kPropertyNames = {"HomeView",
                                                                        "NavigationView",
                                                                        "Utilities",
                                                                        "MenuView",
                                                                        "YesNoModal",
                                                                        "OpenPhoneSettingsView",
                                                                        "OpenGallerySettingsView",
                                                                        "OpenMicrophoneSettingsView",
                                                                        "SettingsView",
                                                                        "NewSettingsMenu",
                                                                        "TutorialView",
                                                                        "PromptView",
                                                                        "SplashScreen",
                                                                        "CardOnboardingImageQUON",
                                                                        "CardOnboardingImageRecog",
                                                                        "CardOnboardingEvents",
                                                                        "GestureHelp",
                                                                        "LearnHelp",
                                                                        "VideoTutorialView",
                                                                        "PlacementView",
                                                                        "EditModeView",
                                                                        "ImageScanView",
                                                                        "QuickAddView",
                                                                        "BrowseView",
                                                                        "BrowseOuter",
                                                                        "RecordButtonView",
                                                                        "ScreenshotView",
                                                                        "ScreenRecordView",
                                                                        "PromptModalView"};

// Relies on the enumerators running from 0 without gaps, here 0 to 28. A new view needs an
// enumerator, a name and a higher kCount.
std::array<Views::Id, Views::kCount> MakeAll() {
  std::array<Views::Id, Views::kCount> all{};
  for (std::size_t i = 0; i < Views::kCount; ++i)
    all[i] = static_cast<Views::Id>(i);
  return all;
}

} // namespace

// The id is not range checked. The returned view points at a string literal, so it stays valid for
// the whole run.
std::string_view Views::PropertyName(Id id) { return kPropertyNames[static_cast<std::size_t>(id)]; }

const std::array<Views::Id, Views::kCount>& Views::All() {
  static const std::array<Id, kCount> all = MakeAll();
  return all;
}

// Templates read before a failure stay set: if the tenth file fails, the first nine slots are
// already replaced. After false, the registry must not be used as complete.
bool Views::LoadFrom(const std::filesystem::path& folder, std::string& error) {
  for (Id id : All()) {
    // Id::QuickAddView, for example, gives QuickAddView.json inside the folder.
    const auto file = folder / (std::string(PropertyName(id)) + ".json");
    engine::Template source = engine::Template::FromFile(file, &error);
    if (source.Empty())
      return false;
    Set(id, std::move(source));
  }
  return true;
}

} // namespace velmora
