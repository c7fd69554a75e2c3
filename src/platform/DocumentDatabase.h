#pragma once

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::platform {

// A point in time as documents hold it: {"seconds": s, "nanoseconds": n} since 1970-01-01 UTC.
struct Timestamp {
  std::int64_t seconds = 0;
  std::int32_t nanoseconds = 0;

  std::chrono::system_clock::time_point ToTimePoint() const {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanoseconds)));
  }
  static Timestamp FromTimePoint(std::chrono::system_clock::time_point point) {
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(point.time_since_epoch());
    const auto whole = std::chrono::floor<std::chrono::seconds>(since);
    return {whole.count(), static_cast<std::int32_t>((since - whole).count())};
  }
  friend bool operator==(const Timestamp&, const Timestamp&) = default;
};

// Found by nlohmann through ADL; templates so that this header needs only json_fwd.
template <class Json> void to_json(Json& json, const Timestamp& timestamp) {
  json = Json{{"seconds", timestamp.seconds}, {"nanoseconds", timestamp.nanoseconds}};
}
template <class Json> void from_json(const Json& json, Timestamp& timestamp) {
  json.at("seconds").get_to(timestamp.seconds);
  timestamp.nanoseconds = json.value("nanoseconds", std::int32_t{0});
}

// Result of reading a document into a record: the record, or why it could not be read.
template <class Record> struct Conversion {
  std::optional<Record> record;
  std::string error;
  bool Ok() const { return record.has_value(); }
};

// One document of a collection: its id and its content (a JSON object), shared and immutable.
class Document {
public:
  Document(std::string id, std::shared_ptr<const nlohmann::json> data)
      : id_(std::move(id)), data_(std::move(data)) {}

  const std::string& Id() const { return id_; }
  const nlohmann::json& Data() const { return *data_; }
  // The same pointer in two snapshots means the same content: a live query hands out the document it
  // parsed before while its stored text is unchanged.
  const std::shared_ptr<const nlohmann::json>& SharedData() const { return data_; }

  // Reads the document into a record field by field name through the record's from_json (for instance
  // NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT: absent fields keep their defaults, unknown ones are
  // ignored). A field of the wrong type is reported as an error, never thrown. Call it from a source file
  // that includes <nlohmann/json.hpp>.
  template <class Record, class Json = nlohmann::json> Conversion<Record> ConvertTo() const {
    try {
      return {static_cast<const Json&>(Data()).template get<Record>(), {}};
    } catch (const std::exception& e) {
      return {std::nullopt, "document " + id_ + " cannot be read: " + e.what()};
    }
  }

private:
  std::string id_;
  std::shared_ptr<const nlohmann::json> data_;
};

// All documents of one collection, ordered by id, or the error that stopped the live query this time.
struct QuerySnapshot {
  std::vector<Document> documents;
  std::string error;
  bool Ok() const { return error.empty(); }
};

// Outcome of Get: no document and no error means the document does not exist.
struct GetResult {
  std::optional<Document> document;
  std::string error;
  bool Ok() const { return error.empty(); }
};

struct AddResult {
  std::string id;
  std::string error;
  bool Ok() const { return error.empty(); }
};

struct WriteResult {
  std::string error;
  bool Ok() const { return error.empty(); }
};

// A live query. Destroying the handle stops it; no snapshot reaches the callback afterwards.
class Subscription {
public:
  virtual ~Subscription() = default;
};

// The cloud document database: collections of JSON documents addressed by id. Every completion and
// snapshot is posted to the main thread's dispatcher, which must outlive the database; failures arrive
// as error texts, never as exceptions. Collection names and ids are 1 to 1500 bytes without '/'.
class DocumentDatabase {
public:
  using SnapshotCallback = std::function<void(const QuerySnapshot&)>;

  virtual ~DocumentDatabase() = default;

  // Live query on the whole collection: a snapshot when it starts and after every change, or an error
  // (the query keeps trying and delivers a fresh snapshot once the database is back).
  [[nodiscard]] virtual std::unique_ptr<Subscription> Listen(const std::string& collection,
                                                             SnapshotCallback onSnapshot) = 0;
  virtual void Get(const std::string& collection, const std::string& id,
                   std::function<void(GetResult)> done) = 0;
  // Stores a new document under a generated id (20 letters and digits), returned at once so that the
  // caller can refer to the document before the write completes.
  virtual std::string Add(const std::string& collection, const nlohmann::json& document,
                          std::function<void(AddResult)> done) = 0;
  // Creates the document or replaces its whole content.
  virtual void Set(const std::string& collection, const std::string& id, const nlohmann::json& document,
                   std::function<void(WriteResult)> done) = 0;
  // Replaces one top-level field of an existing document (the name is taken literally, dots included).
  virtual void Update(const std::string& collection, const std::string& id, const std::string& field,
                      const nlohmann::json& value, std::function<void(WriteResult)> done) = 0;
};

} // namespace velmora::platform
