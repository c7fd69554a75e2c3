#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace velmora::platform {

struct DownloadResult {
  std::string error;
  bool cancelled = false; // the store shut down before the download finished
  bool Ok() const { return error.empty(); }
};

// The cloud file store: fetches a stored file by its address. The completion is posted to the main
// thread's dispatcher, which must outlive the store.
class FileStore {
public:
  virtual ~FileStore() = default;

  // Writes the file under a temporary name next to the destination and renames it into place only when
  // it is complete: a failed download leaves nothing behind and an older file at the destination intact.
  virtual void Download(const std::string& address, const std::filesystem::path& destination,
                        std::function<void(DownloadResult)> done) = 0;
};

} // namespace velmora::platform
