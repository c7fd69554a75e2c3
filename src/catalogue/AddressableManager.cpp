#include "catalogue/AddressableManager.h"

#include "core/AppServices.h"
#include "platform/ContentDelivery.h"
#include "platform/Log.h"

namespace velmora {

void AddressableManager::OnCreated() { app::Log().Info("Initializing content delivery"); }

void AddressableManager::ClearDownloadCache() {
  if (auto* delivery = GetWorld().Services().contentDelivery.get()) delivery->ClearAll();
}

} // namespace velmora
