#include "events/APIManager.h"

#include "platform/Files.h"

#include <filesystem>

namespace velmora {

void APIManager::OnCreated() {
  OnCloudReady.Subscribe(this, [this] { StartListeningForEvents(); });
  OnEventsUpdated.Subscribe(this, [this] { CheckEventDate(); });
}

// Event folders hold the hero pictures of earlier runs; every run starts without them.
void APIManager::OnFirstFrame() {
  auto* files = GetWorld().Services().files.get();
  if (!files) return;
  std::error_code error;
  const std::filesystem::path events = files->PersistentDataFolder() / "events";
  if (std::filesystem::exists(events, error)) std::filesystem::remove_all(events, error);
}

} // namespace velmora
