#include "platform/cloud/DocumentDatabaseFactory.h"

#include "platform/cloud/DatabaseAddress.h"
#include "platform/cloud/PostgresChangeFeed.h"
#include "platform/cloud/PostgresDocumentStore.h"
#include "platform/cloud/QueuedDocumentDatabase.h"
#include "platform/cloud/SqliteChangeFeed.h"
#include "platform/cloud/SqliteDocumentStore.h"
#include "platform/cloud/UnavailableDocumentDatabase.h"

namespace velmora::cloud {

namespace {
// Queued writes to a server that is down fail together rather than one connect timeout after another.
constexpr auto kWriterRetryPause = std::chrono::milliseconds(1000);
} // namespace

std::unique_ptr<platform::DocumentDatabase> CreateDocumentDatabase(const std::string& address,
                                                                   const std::filesystem::path& deviceFolder,
                                                                   platform::MainThreadDispatcher& dispatcher,
                                                                   platform::Random* random,
                                                                   UnsentWrites unsent) {
  const std::filesystem::path pending =
      unsent == UnsentWrites::Keep ? deviceFolder / kPendingWritesFile : std::filesystem::path();
  if (const auto path = SqliteFileOf(address, deviceFolder)) {
    return std::make_unique<QueuedDocumentDatabase>(dispatcher, std::make_unique<SqliteDocumentStore>(*path),
                                                    std::make_unique<SqliteChangeFeed>(*path, dispatcher),
                                                    random, pending);
  }
  if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0) {
    return std::make_unique<QueuedDocumentDatabase>(
        dispatcher, std::make_unique<PostgresDocumentStore>(address, kWriterRetryPause),
        std::make_unique<PostgresChangeFeed>(address, dispatcher), random, pending);
  }
  return std::make_unique<UnavailableDocumentDatabase>(
      dispatcher, "unknown document database address \"" + RedactAddress(address) +
                      "\" (expected sqlite:PATH or postgresql://...)");
}

std::optional<std::filesystem::path> SqliteFileOf(const std::string& address,
                                                  const std::filesystem::path& deviceFolder) {
  const std::string sqlite = "sqlite:";
  if (address.rfind(sqlite, 0) != 0 || address.size() == sqlite.size())
    return std::nullopt;
  return deviceFolder / std::filesystem::path(address.substr(sqlite.size()));
}

} // namespace velmora::cloud
