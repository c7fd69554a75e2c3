#pragma once

#include <string_view>

namespace velmora {

// The steps of the first-time tutorial, in order.
enum class TutorialStates {
  None,
  AddAFigure,
  QuickAddMenu,
  PlacementView,
  PostPlacement,
  EditModeOpen,
  EditableMonumentSelected,
  EditableMonumentEdited,
  EditConfirmed,
  SwitchedToUILearnMode,
  HowToRecord,
  Complete,
  ScanExibit,
  TapToLearn
};

std::string_view ToString(TutorialStates state);

} // namespace velmora
