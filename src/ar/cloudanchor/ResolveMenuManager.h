#pragma once

#include "ar/cloudanchor/CloudAnchorHistory.h"
#include "ar/cloudanchor/CloudAnchorHistoryStore.h"
#include "engine/Ref.h"
#include "ui/ViewController.h"

#include <chrono>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::engine {
class InputField;
}

namespace velmora {

// The resolve menu: the stored anchors newest first (every one the history keeps, each a toggle with
// its name, id and age, in a list that scrolls), a field for typing ids, and the button that resolves
// what was chosen.
class ResolveMenuManager : public ViewController {
public:
  static constexpr std::size_t kShownEntries = CloudAnchorHistoryStore::kMaxRecords;

  engine::Ref<engine::InputField> IdInput;
  std::vector<CloudAnchorHistory> History;
  std::set<std::string> SelectedIds;

  // "Just now" under a minute, "{0}m ago" under an hour, "{0}h ago" after.
  static std::string FormatAge(std::chrono::system_clock::duration age);
  // The text with every character but letters, digits, "-", "_" and "," removed.
  static std::string AllowedIdCharacters(std::string_view text);
  // The ids of the comma-separated text, empty ones left out.
  static std::vector<std::string> SplitIds(std::string_view text);

  // Reads the history again and fills the entries.
  void Refresh();
  void ToggleEntry(std::size_t index);
  // The chosen entries and the typed ids, each once, in that order.
  std::vector<std::string> ChosenIds() const;
  // Fills the spawn lists for the chosen ids and opens the AR view resolving them.
  void OnResolveButtonClicked();

protected:
  void OnCreated() override;

private:
  std::vector<engine::Ref<engine::SceneObject>> entries_;
};

} // namespace velmora
