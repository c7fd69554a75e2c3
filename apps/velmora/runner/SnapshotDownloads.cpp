#include "SnapshotSections.h"

#include "catalogue/AddressableManager.h"
#include "catalogue/ButtonQuickAdd.h"
#include "catalogue/QuickAddViewController.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "ui/ViewManager.h"

namespace velmora::runner::sections {

namespace {

const char* IconName(ButtonQuickAdd::ActionIcon icon) {
  switch (icon) {
  case ButtonQuickAdd::ActionIcon::Add: return "add";
  case ButtonQuickAdd::ActionIcon::Download: return "download";
  case ButtonQuickAdd::ActionIcon::Downloading: return "downloading";
  case ButtonQuickAdd::ActionIcon::Delete: return "delete";
  case ButtonQuickAdd::ActionIcon::Unset: break;
  }
  return nullptr;
}

// The picker button that shows the monument to the user: the first one active in the hierarchy
// (featured buttons come first in the layout).
const ButtonQuickAdd* ShownButton(const QuickAddViewController* picker, Monuments monument) {
  if (!picker)
    return nullptr;
  for (const auto& button : picker->buttonQuickAdds)
    if (button && button->figureToSelect == monument && button->Object().ActiveInHierarchy())
      return button.Get();
  return nullptr;
}

nlohmann::json DescribeButton(const ButtonQuickAdd* button) {
  if (!button)
    return nullptr;
  const char* icon = IconName(button->ShownIcon());
  return {{"state", std::string(ToString(button->currentState))},
          {"icon", icon ? nlohmann::json(icon) : nlohmann::json(nullptr)},
          {"element", button->Object().Name()}};
}

} // namespace

// The "downloads" section: per catalogued monument its content state (downloaded, downloading, cancel
// requested, last progress in percent) and, while the quick-add picker is open, the button showing it
// ("button": state, action icon and element name; null when the picker is closed or hides it).
nlohmann::json Downloads(engine::World& /*world*/) {
  nlohmann::json section = nlohmann::json::object();
  const AddressableManager* downloads = AddressableManager::FindInstance();
  const ViewManager* views = ViewManager::FindInstance();
  const QuickAddViewController* picker = views ? views->GetUI_QuickAdd() : nullptr;
  for (const Monuments monument : CataloguedMonuments()) {
    section[std::string(ToString(monument))] = {
        {"downloaded", downloads && downloads->hasMonumentBeenDownloaded(monument)},
        {"downloading", downloads && downloads->IsMonumentDownloading(monument)},
        {"cancel", downloads && downloads->IsDownloadCancelled(monument)},
        {"progress", downloads ? downloads->LastProgress(monument) : 0},
        {"button", DescribeButton(ShownButton(picker, monument))},
    };
  }
  return section;
}

} // namespace velmora::runner::sections
