/*
 * Clears the way for loading a store by deleting a stale temporary file or renaming an unreadable
 * store, with filesystem errors taken as codes, not exceptions.
 */
#include "platform/sim/StoreFile.h"

#include "platform/Log.h"

#include <system_error>

namespace velmora::sim {

void RemoveLeftoverTemp(const std::filesystem::path& file, platform::Log* log) {
  std::error_code ec;
  const std::filesystem::path leftover = file.string() + ".tmp";
  if (std::filesystem::is_regular_file(leftover, ec) && std::filesystem::remove(leftover, ec) && log)
    log->Info("Removed " + leftover.string() + ", left by a write that did not finish");
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
  std::filesystem::path aside;
  // With ".corrupt-1" and ".corrupt-2" present this stops at 3; renaming onto a taken name could
  // replace the earlier copy.
  for (int n = 1;; ++n) {
    aside = file.string() + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (!std::filesystem::exists(aside, ec))
      break;
  }
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  return aside;
}

} // namespace velmora::sim
