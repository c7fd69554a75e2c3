#pragma once

#include "platform/cloud/DocumentStore.h"

#include <cstdint>
#include <filesystem>
#include <optional>

struct sqlite3;

namespace velmora::cloud {

// Documents as JSON text in one SQLite file, table "documents" (collection, id, json, version). The
// file's folder is created when missing; the journal is WAL so readers never block the writer.
class SqliteDocumentStore final : public DocumentStore {
public:
  explicit SqliteDocumentStore(std::filesystem::path path);
  ~SqliteDocumentStore() override;
  SqliteDocumentStore(const SqliteDocumentStore&) = delete;
  SqliteDocumentStore& operator=(const SqliteDocumentStore&) = delete;

  std::string Connect() override;
  StoredGet Get(const std::string& collection, const std::string& id) override;
  std::string Set(const std::string& collection, const std::string& id, const std::string& json) override;
  std::string Update(const std::string& collection, const std::string& id, const std::string& field,
                     const std::string& valueJson) override;
  CollectionRead ReadCollection(const std::string& collection) override;
  bool Unreachable() const override { return unreachable_; }

  // Changes whenever another connection (of any process) commits to the file; empty when not connected.
  std::optional<std::int64_t> DataVersion();

private:
  std::string Fail(const std::string& what); // the connection's error text; closes a broken connection
  void Close();

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  bool unreachable_ = false;
};

} // namespace velmora::cloud
