#pragma once

#include "platform/DocumentDatabase.h"

#include <filesystem>
#include <memory>
#include <string>

namespace velmora::platform {
class MainThreadDispatcher;
}

namespace velmora::cloud {

// The embedded database used when a deployment names none.
inline constexpr const char* kDefaultDocumentDatabaseAddress = "sqlite:cloud/documents.sqlite";

// Builds the database an address setting names:
//   "sqlite:" + file path   documents in a SQLite file; a relative path lies in deviceFolder;
//   "postgresql://..."      (or "postgres://...") a PostgreSQL server, libpq connection URI.
// Nothing is connected yet: an unreachable database, like an address of no known kind, shows up as the
// error of the first operations and snapshots. The dispatcher must outlive the database.
std::unique_ptr<platform::DocumentDatabase>
CreateDocumentDatabase(const std::string& address, const std::filesystem::path& deviceFolder,
                       platform::MainThreadDispatcher& dispatcher);

} // namespace velmora::cloud
