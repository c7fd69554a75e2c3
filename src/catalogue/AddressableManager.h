#pragma once

#include "core/MonoSingleton.h"

namespace velmora {

// Downloads, caches and deletes each monument's content on demand.
class AddressableManager : public MonoSingleton<AddressableManager> {
public:
  // Clears the content delivery system's whole download cache.
  void ClearDownloadCache();

protected:
  void OnCreated() override;
};

} // namespace velmora
