#pragma once

#include "platform/DocumentDatabase.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace velmora::platform {
class MainThreadDispatcher;
class Random;
} // namespace velmora::platform

namespace velmora::cloud {

// Builds the database an address setting names:
//   "sqlite:" + file path   documents in a SQLite file; a relative path lies in deviceFolder;
//   "postgresql://..."      (or "postgres://...") a PostgreSQL server, libpq connection URI.
// Nothing is connected yet: an unreachable database, like an address of no known kind, shows up as the
// error of the first operations and snapshots. The dispatcher (and `random`, the device's generator for
// document ids, when given) must outlive the database.
// With UnsentWrites::Keep (the application's own database), writes that find the back end unreachable
// wait in deviceFolder/kPendingWritesFile and are written in order once it is back; without (a command
// that reports at once), they fail.
enum class UnsentWrites { Fail, Keep };
inline constexpr const char* kPendingWritesFile = "pending-writes.json";
std::unique_ptr<platform::DocumentDatabase> CreateDocumentDatabase(const std::string& address,
                                                                   const std::filesystem::path& deviceFolder,
                                                                   platform::MainThreadDispatcher& dispatcher,
                                                                   platform::Random* random = nullptr,
                                                                   UnsentWrites unsent = UnsentWrites::Fail);

// The file of a "sqlite:" address, placed as CreateDocumentDatabase places it; nullopt for other kinds.
std::optional<std::filesystem::path> SqliteFileOf(const std::string& address,
                                                  const std::filesystem::path& deviceFolder);

} // namespace velmora::cloud
