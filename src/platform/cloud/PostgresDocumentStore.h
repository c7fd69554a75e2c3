#pragma once

#include "platform/cloud/DocumentStore.h"
#include "platform/cloud/PgConnection.h"

#include <chrono>

namespace velmora::cloud {

// Documents as JSONB in PostgreSQL, one table "velmora_documents" (collection, id, data, version) whose
// trigger sends NOTIFY on channel "velmora_documents" with "collection/id" as payload on every change.
// The schema is created when missing. A statement that fails because the server went away is retried
// once on a new connection.
class PostgresDocumentStore final : public DocumentStore {
public:
  static constexpr const char* kChannel = "velmora_documents";

  // After a failed connection, attempts within retryPause fail at once with the same message, so that a
  // queue of writes to an unreachable server does not wait out one connect timeout each.
  explicit PostgresDocumentStore(std::string address,
                                 std::chrono::milliseconds retryPause = std::chrono::milliseconds(0));

  std::string Connect() override;
  StoredGet Get(const std::string& collection, const std::string& id) override;
  std::string Set(const std::string& collection, const std::string& id, const std::string& json) override;
  std::string Update(const std::string& collection, const std::string& id, const std::string& field,
                     const std::string& valueJson) override;
  CollectionRead ReadCollection(const std::string& collection) override;
  bool Unreachable() const override { return unreachable_; }
  void RetryNow() override { failure_.clear(); }

  PgConnection& Connection() { return connection_; }

private:
  std::string CreateSchema();
  PgRows Run(const char* sql, const std::vector<std::string>& parameters);

  PgConnection connection_;
  std::chrono::milliseconds retryPause_;
  std::chrono::steady_clock::time_point failedAt_;
  std::string failure_;
  bool unreachable_ = false;
};

} // namespace velmora::cloud
