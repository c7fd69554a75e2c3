/*
 * Reports the state of the biography card as JSON for the snapshot. Browse finds the card through
 * the view manager, reads its swipe and deck, and adds Narration's account of its audio player. A
 * missing card or player gives null for its whole part, while smaller missing pieces give null,
 * zero, false or "None" in their own fields.
 */
#include "SnapshotSections.h"

#include "audio/AudioPlayer.h"
#include "audio/NarrationTranscript.h"
#include "catalogue/BrowseViewController.h"
#include "catalogue/VerticalSwipe.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "ui/SideSwipe.h"
#include "ui/ViewManager.h"

#include <cmath>

namespace velmora::runner::sections {

namespace {

// Rounds to the nearest multiple of step, which must not be zero: 12.3456 with step 0.001 gives
// 12.346.
double Rounded(double value, double step) { return std::round(value / step) * step; }

const char* PositionName(CardPosition position) {
  switch (position) {
  case CardPosition::Top: return "Top";
  case CardPosition::Half: return "Half";
  case CardPosition::Bottom: return "Bottom";
  case CardPosition::None: break;
  }
  return "None";
}

nlohmann::json Narration(const BrowseViewController& card) {
  const AudioPlayer* player = card.audioPlayerController.Get();
  if (!player || !player->HasSource())
    return nullptr;
  // A missing label gives null, which stays distinct from a label whose text is empty.
  const auto label = [](const engine::Text* text) {
    return text ? nlohmann::json(text->text) : nlohmann::json();
  };
  const NarrationTranscript* transcript = card.Object().GetComponentInChildren<NarrationTranscript>(true);
  return {{"time", Rounded(player->GetTime(), 0.001)},
          {"length", Rounded(player->audioLength, 0.001)},
          {"state", player->isPlaying ? "playing" : "paused"},
          {"shown", card.audioPlayerContainer && card.audioPlayerContainer->ActiveInHierarchy()},
          {"usable", player->IsUsable()},
          {"current", label(player->currentTime.Get())},
          {"remaining", label(player->remainingTime.Get())},
          {"transcript_shown", transcript && transcript->IsShown()}};
}

} // namespace

// The "browse" section: the biography card when one is live, else null. `monument` is the monument the
// card shows; `sub_cards` the carousel's sub-cards in order and `current` the index on screen;
// `height` the card's top edge in screen pixels and `rest` where the card swipe last left it.
nlohmann::json Browse(engine::World& /*world*/) {
  const ViewManager* views = ViewManager::FindInstance();
  const BrowseViewController* card = views ? views->GetUI_Browse() : nullptr;
  // A card already marked for destruction counts as gone, even if the view manager still returns
  // it.
  if (!card || card->Object().IsPendingDestroy())
    return nullptr;
  const Monuments shown = card->ShownMonument();
  const VerticalSwipe* swipe = card->Object().GetComponentInChildren<VerticalSwipe>(true);
  const SideSwipe* deck = card->sideSwipecontroller.Get();
  // Some defaults look like real values: without a deck, current is 0, the same as for index 0,
  // and without a swipe, height is 0 and rest is "None".
  return {{"monument", shown == Monuments::None ? nlohmann::json() : nlohmann::json(ToString(shown))},
          {"header", card->cardHeaderText ? nlohmann::json(card->cardHeaderText->text) : nlohmann::json()},
          {"sub_cards", card->SubCardNames()},
          {"current", deck ? deck->currentScreenID : 0},
          {"height", swipe ? Rounded(swipe->PanelHeight(), 0.1) : 0.0},
          {"rest", swipe ? PositionName(swipe->cardPosition) : "None"},
          {"closing", card->isTweening},
          {"narration", Narration(*card)}};
}

} // namespace velmora::runner::sections
