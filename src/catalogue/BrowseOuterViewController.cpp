#include "catalogue/BrowseOuterViewController.h"

#include "ar/ARContentManager.h"
#include "catalogue/MonumentData.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"

namespace velmora {

void BrowseOuterViewController::OnCreated() {
  ViewController::OnCreated();
  figureName = Bind<engine::Text>("figureName");
  const MonumentData* record = ARContentManager::instance().GetSelectedMonumentData();
  // The record's text form: its name and the monument it is.
  GetWorld().Log().Info(
      "DATA:" + (record ? record->Name() + " (" + record->_assetLabelReference + ")" : std::string("none")));
  if (figureName && record)
    figureName->text = record->Name();
}

} // namespace velmora
