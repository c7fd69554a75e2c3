/*
 * Gives the application its two storage folders inside the device folder.
 */
#pragma once

#include "platform/Files.h"

#include <memory>

namespace velmora::platform {
class Log;
}

namespace velmora::sim {

class DeviceFolder;

// "data" and "cache" inside the device folder.
class SimFiles final : public platform::Files {
public:
  SimFiles(std::shared_ptr<DeviceFolder> folder, platform::Log* log);

  std::filesystem::path PersistentDataFolder() override;
  std::filesystem::path TemporaryCacheFolder() override;

private:
  std::filesystem::path Ensure(const char* name);

  // Shared ownership: a temporary device folder stays on disk at least as long as this service
  // lives.
  std::shared_ptr<DeviceFolder> folder_;
  // May be null, in which case a failed folder creation goes unreported.
  platform::Log* log_ = nullptr;
};

} // namespace velmora::sim
