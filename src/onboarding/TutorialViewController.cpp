#include "onboarding/TutorialViewController.h"

#include "core/AppServices.h"
#include "core/PreferenceKeys.h"
#include "platform/Preferences.h"
#include "util/EnumNames.h"

#include <array>

namespace velmora {

namespace {
constexpr std::array<std::string_view, 14> kStateNames = {"None",
                                                          "AddAFigure",
                                                          "QuickAddMenu",
                                                          "PlacementView",
                                                          "PostPlacement",
                                                          "EditModeOpen",
                                                          "EditableMonumentSelected",
                                                          "EditableMonumentEdited",
                                                          "EditConfirmed",
                                                          "SwitchedToUILearnMode",
                                                          "HowToRecord",
                                                          "Complete",
                                                          "ScanExibit",
                                                          "TapToLearn"};
}

std::string_view ToString(TutorialStates state) { return util::NameByValue(kStateNames, state); }

bool TutorialViewController::GetIsPlaceTutorialComplete() const {
  return app::PrefFlag(prefs::PlaceTutorialComplete);
}
bool TutorialViewController::GetIsScanTutorialComplete() const {
  return app::PrefFlag(prefs::ScanTutorialComplete);
}
void TutorialViewController::SetIsPlaceTutorialComplete() {
  app::Prefs().SetInt(prefs::PlaceTutorialComplete, 1);
}
void TutorialViewController::SetIsScanTutorialComplete() {
  app::Prefs().SetInt(prefs::ScanTutorialComplete, 1);
}

} // namespace velmora
