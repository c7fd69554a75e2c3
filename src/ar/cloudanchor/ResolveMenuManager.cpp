/*
 * Turns stored anchor records and typed ids into the list of anchors that the AR view resolves.
 * Refresh loads the records and redraws the entries, clicks and typing build up the choice, and
 * the resolve button merges both through ChosenIds. It then tells the content manager what to
 * spawn for the ids it recognises and hands the whole list to the controller before changing page.
 * Entry i stands for History[i] throughout, so clicks on entries do nothing until Refresh has
 * filled History.
 */
#include "ar/cloudanchor/ResolveMenuManager.h"

#include "ar/ARContentManager.h"
#include "ar/ImageRecognitionManager.h"
#include "ar/cloudanchor/PersistentCloudAnchorsController.h"
#include "core/AppServices.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"

#include <algorithm>
#include <cctype>

namespace velmora {

namespace {
constexpr glm::vec4 kChosenColour{0.85f, 0.55f, 0.2f, 1.0f};
constexpr glm::vec4 kEntryColour{1.0f, 1.0f, 1.0f, 0.12f};
} // namespace

// The cast drops part minutes, so 59 min 59 s reads "59m ago" and 150 min reads "2h ago". Hours
// never roll over into days: 50 hours reads "50h ago". A negative age, as after the clock was set
// back, falls under the first case.
std::string ResolveMenuManager::FormatAge(std::chrono::system_clock::duration age) {
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(age).count();
  if (minutes < 1)
    return "Just now";
  if (minutes < 60)
    return std::to_string(minutes) + "m ago";
  return std::to_string(minutes / 60) + "h ago";
}

std::string ResolveMenuManager::AllowedIdCharacters(std::string_view text) {
  std::string kept;
  // The cast to unsigned char is needed because isalnum is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (const char c : text)
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ',')
      kept.push_back(c);
  return kept;
}

std::vector<std::string> ResolveMenuManager::SplitIds(std::string_view text) {
  std::vector<std::string> ids;
  std::size_t start = 0;
  while (start <= text.size()) {
    // Without a further comma, find returns npos and min turns it into the text's end, so start
    // becomes size + 1 and the loop stops. For "a,,b" the commas found are at 1 and 2, then the
    // end at 4: "a" is kept, the empty piece at 2 is skipped and "b" is kept.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start)
      ids.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return ids;
}

void ResolveMenuManager::OnCreated() {
  ViewController::OnCreated();
  IdInput = Bind<engine::InputField>("IdInput");
  if (IdInput)
    IdInput->onValueChanged.Subscribe(*this, [this](const std::string& text) {
      const std::string allowed = AllowedIdCharacters(text);
      // Written back without notifying, so the correction does not call this handler again.
      if (allowed != text)
        IdInput->SetTextWithoutNotify(allowed);
    });
  BindButton("ResolveButton", [this] { OnResolveButtonClicked(); });
  for (std::size_t i = 0; i < kShownEntries; ++i) {
    engine::SceneObject* entry = Element("HistoryEntry" + std::to_string(i));
    // A missing element is stored as an empty reference too, which keeps the positions in entries_
    // equal to those in History.
    entries_.emplace_back(entry);
    if (auto* button = entry ? entry->GetComponent<engine::Button>() : nullptr)
      button->onClick.Subscribe(*this, [this, i] { ToggleEntry(i); });
  }
}

void ResolveMenuManager::Refresh() {
  PersistentCloudAnchorsController* controller = PersistentCloudAnchorsController::Find(GetWorld());
  History = controller ? controller->LoadCloudAnchorHistory().Collection : std::vector<CloudAnchorHistory>{};
  const auto now = controller ? controller->NowUtc() : std::chrono::system_clock::now();
  // A selection survives a refresh only while its record is still in the history. With no
  // controller History is empty, so this clears every selection and the loop below hides every
  // entry.
  std::erase_if(SelectedIds, [this](const std::string& id) {
    return std::none_of(History.begin(), History.end(),
                        [&id](const CloudAnchorHistory& h) { return h.Id == id; });
  });
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    engine::SceneObject* entry = entries_[i].Get();
    if (!entry)
      continue;
    const bool shown = i < History.size();
    entry->SetActive(shown);
    if (!shown)
      continue;
    const CloudAnchorHistory& record = History[i];
    const auto created = record.CreatedTime();
    // A record whose creation time cannot be read gets age zero and so shows "Just now".
    if (auto* label = entry->GetComponentInChildren<engine::Text>(true))
      label->text = record.Name + "  " + record.Id + "  " +
                    FormatAge(created ? now - *created : std::chrono::system_clock::duration::zero());
    if (auto* image = entry->GetComponent<engine::Image>())
      image->color = SelectedIds.contains(record.Id) ? kChosenColour : kEntryColour;
  }
}

void ResolveMenuManager::ToggleEntry(std::size_t index) {
  if (index >= History.size())
    return;
  const std::string& id = History[index].Id;
  // erase returns how many ids it removed; zero means the entry was not selected, so it is
  // selected now. Only this entry is recoloured, without reloading the history.
  if (!SelectedIds.erase(id))
    SelectedIds.insert(id);
  if (engine::SceneObject* entry = index < entries_.size() ? entries_[index].Get() : nullptr)
    if (auto* image = entry->GetComponent<engine::Image>())
      image->color = SelectedIds.contains(id) ? kChosenColour : kEntryColour;
}

// Selected records come in history order, not in the order they were clicked, followed by typed
// ids. With B selected and "B,C" typed the result is B, C. The linear search is what drops repeats
// while keeping that order, which a set would lose.
std::vector<std::string> ResolveMenuManager::ChosenIds() const {
  std::vector<std::string> ids;
  const auto add = [&ids](const std::string& id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  };
  for (const CloudAnchorHistory& record : History)
    if (SelectedIds.contains(record.Id))
      add(record.Id);
  if (IdInput)
    for (const std::string& id : SplitIds(AllowedIdCharacters(IdInput->GetText())))
      add(id);
  return ids;
}

void ResolveMenuManager::OnResolveButtonClicked() {
  PersistentCloudAnchorsController* controller = PersistentCloudAnchorsController::Find(GetWorld());
  const std::vector<std::string> ids = ChosenIds();
  if (!controller || ids.empty())
    return;
  ARContentManager& content = ARContentManager::instance();
  // Spawn entries are made only for ids with a history record, because the record's name tells
  // what to place. A typed id without one is skipped here but still goes into ResolvingSet.
  for (const std::string& id : ids) {
    const auto record = std::find_if(History.begin(), History.end(),
                                     [&id](const CloudAnchorHistory& h) { return h.Id == id; });
    if (record == History.end())
      continue;
    if (const Monuments monument = content.GetMonumentFromCloudAnchor(*record); monument != Monuments::None) {
      content._cloudAnchoredMonumentToSpawn[id] = monument;
      app::Log().Info("Cloud Anchored monument added to spawn dictionary: " + record->Name);
    } else if (const auto animation = TryParse<VerticalWallAnimation>(record->Name)) {
      // Wall works are resolved like monuments: their rows would otherwise never become live.
      content._cloudAnchoredAnimationsToSpawn[id] = *animation;
      app::Log().Info("Cloud Anchored animation added to spawn dictionary: " + record->Name);
    }
  }
  // The ids and the mode are stored before the page switch, so they are already in place when the
  // AR view opens, even if the privacy prompt comes first.
  controller->ResolvingSet = ids;
  ImageRecognitionManager::instance().DisableTrackedImageManager();
  controller->Mode = PersistentCloudAnchorsController::ApplicationMode::Resolving;
  controller->SwitchToARView();
}

} // namespace velmora
