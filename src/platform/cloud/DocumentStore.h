#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora::cloud {

// A document as a back end stores it: its id and its content as JSON text.
struct StoredDocument {
  std::string id;
  std::string json;
  friend bool operator==(const StoredDocument&, const StoredDocument&) = default;
};

struct CollectionRead {
  std::vector<StoredDocument> documents; // ordered by id, byte-wise
  std::string error;
  friend bool operator==(const CollectionRead&, const CollectionRead&) = default;
};

struct StoredGet {
  std::optional<std::string> json; // empty: no such document
  std::string error;
};

// Synchronous access to one back end over one connection, used from a single thread. It connects on
// demand and creates its schema when missing; every failure comes back as a text.
class DocumentStore {
public:
  virtual ~DocumentStore() = default;

  virtual std::string Connect() = 0; // empty on success; reconnects when the connection broke
  virtual StoredGet Get(const std::string& collection, const std::string& id) = 0;
  virtual std::string Set(const std::string& collection, const std::string& id, const std::string& json) = 0;
  virtual std::string Update(const std::string& collection, const std::string& id, const std::string& field,
                             const std::string& valueJson) = 0;
  virtual CollectionRead ReadCollection(const std::string& collection) = 0;
  // Whether the last call failed because the back end could not be reached (no connection, a file locked
  // by another process), so that the same call may succeed later; false after a success or a refusal.
  virtual bool Unreachable() const = 0;
  // The back end was seen to be reachable again (a live query got a snapshot): the next call connects at
  // once instead of waiting out a pause after the last failed connection.
  virtual void RetryNow() {}
};

} // namespace velmora::cloud
