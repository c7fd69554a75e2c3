#pragma once

#include <filesystem>

namespace velmora::platform {

// The application's own folders. Each is created when first asked for.
class Files {
public:
  virtual ~Files() = default;

  // Kept across launches of the same installation.
  virtual std::filesystem::path PersistentDataFolder() = 0;
  // May be emptied by the system between launches.
  virtual std::filesystem::path TemporaryCacheFolder() = 0;
};

} // namespace velmora::platform
