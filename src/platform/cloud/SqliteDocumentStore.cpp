/*
 * Keeps one lazily opened connection and answers each document call with plain SQL, reporting
 * failure as text and success as an empty string. Get(), Set(), Update() and ReadCollection()
 * start with Connect(), which reuses an open connection or opens the file and creates the table.
 * When SQLite reports an error, Fail() builds the text, decides whether unreachable_ is set and
 * closes a connection that must be reopened, so the next call starts afresh. Nothing here locks,
 * so an instance belongs to one thread at a time.
 */
#include "platform/cloud/SqliteDocumentStore.h"

#include "platform/InputLimits.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <system_error>
#include <utility>

namespace velmora::cloud {

namespace {

// A prepared statement; every value reaches SQLite through a bound parameter.
class Statement {
public:
  Statement(sqlite3* db, const char* sql) {
    prepared_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepared() const { return prepared_ == SQLITE_OK; }
  Statement& Bind(const std::string& text) {
    // Each call fills the next placeholder, counted from 1, so the calls follow the order of the
    // question marks. SQLITE_TRANSIENT makes SQLite copy the text, and the argument need not
    // outlive the call.
    sqlite3_bind_text(statement_, ++bound_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  int Step() { return sqlite3_step(statement_); }
  std::string Text(int column) const {
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
  }
  std::int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }

private:
  sqlite3_stmt* statement_ = nullptr;
  int prepared_ = SQLITE_ERROR;
  int bound_ = 0;
};

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS documents ("
                                " collection TEXT NOT NULL, id TEXT NOT NULL, json TEXT NOT NULL,"
                                " version INTEGER NOT NULL DEFAULT 1, PRIMARY KEY (collection, id)"
                                ") WITHOUT ROWID";

// Runs a statement without parameters or result rows (transaction control, schema).
bool Execute(sqlite3* db, const char* sql) {
  Statement statement(db, sql);
  if (!statement.Prepared()) {
    return false;
  }
  const int step = statement.Step();
  return step == SQLITE_DONE || step == SQLITE_ROW;
}

} // namespace

SqliteDocumentStore::SqliteDocumentStore(std::filesystem::path path) : path_(std::move(path)) {}

SqliteDocumentStore::~SqliteDocumentStore() { Close(); }

void SqliteDocumentStore::Close() {
  // Null is accepted here. With a statement still open, as when Fail() runs inside Get(),
  // sqlite3_close_v2() puts off the real close until the last one is finalized.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string SqliteDocumentStore::Fail(const std::string& what) {
  std::string reason = db_ ? sqlite3_errmsg(db_) : "not connected";
  const int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
  // Locked by another connection past the busy timeout, or the file out of reach for now.
  unreachable_ =
      code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_CANTOPEN || code == SQLITE_IOERR;
  // A file that turned out not to be a database, or vanished, is retried with a fresh connection.
  if (code == SQLITE_NOTADB || code == SQLITE_CANTOPEN || code == SQLITE_CORRUPT || code == SQLITE_IOERR) {
    Close();
  }
  return what + ": " + reason;
}

std::string SqliteDocumentStore::Connect() {
  // Cleared at the start of each operation that connects, so Unreachable() describes the latest
  // one and not an older outage.
  unreachable_ = false;
  if (db_) {
    return {};
  }
  const auto failure = [this](const std::string& reason) {
    Close();
    unreachable_ = true;
    return "cannot reach the document database sqlite:" + path_.string() + ": " + reason;
  };
  std::error_code error;
  if (path_.has_parent_path()) {
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error) {
      return failure(error.message());
    }
  }
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    return failure(db_ ? sqlite3_errmsg(db_) : "out of memory");
  }
  // Set before the first statement, so that creating the table below already waits up to 5000 ms
  // for a lock held by another connection.
  sqlite3_busy_timeout(db_, 5000);
  if (!Execute(db_, "PRAGMA journal_mode=WAL") || !Execute(db_, kSchema)) {
    return failure(sqlite3_errmsg(db_));
  }
  return {};
}

StoredGet SqliteDocumentStore::Get(const std::string& collection, const std::string& id) {
  if (auto error = Connect(); !error.empty()) {
    return {std::nullopt, error};
  }
  Statement select(db_, "SELECT json FROM documents WHERE collection = ? AND id = ?");
  if (!select.Prepared()) {
    return {std::nullopt, Fail("reading " + collection + "/" + id)};
  }
  select.Bind(collection).Bind(id);
  switch (select.Step()) {
  case SQLITE_ROW: return {select.Text(0), {}};
  // No row is an answer, not a failure: both the document and the error stay empty.
  case SQLITE_DONE: return {};
  default: return {std::nullopt, Fail("reading " + collection + "/" + id)};
  }
}

std::string SqliteDocumentStore::Set(const std::string& collection, const std::string& id,
                                     const std::string& json) {
  if (auto error = Connect(); !error.empty()) {
    return error;
  }
  // An insert starts at version 1; if the key exists, the text is replaced and the version goes
  // up, say from 1 to 2.
  Statement upsert(db_, "INSERT INTO documents (collection, id, json, version) VALUES (?, ?, ?, 1)"
                        " ON CONFLICT (collection, id) DO UPDATE SET json = excluded.json,"
                        " version = documents.version + 1");
  if (!upsert.Prepared() || upsert.Bind(collection).Bind(id).Bind(json).Step() != SQLITE_DONE) {
    return Fail("writing " + collection + "/" + id);
  }
  return {};
}

std::string SqliteDocumentStore::Update(const std::string& collection, const std::string& id,
                                        const std::string& field, const std::string& valueJson) {
  if (auto error = Connect(); !error.empty()) {
    return error;
  }
  const std::string what = "updating " + collection + "/" + id;
  // The write lock is taken up front so that a writer in another process cannot slip in between the
  // read and the write and have its change overwritten.
  if (!Execute(db_, "BEGIN IMMEDIATE")) {
    return Fail(what);
  }
  // An empty argument means SQLite failed and Fail() supplies the text; a given text is a refusal
  // of the request, which leaves unreachable_ false. Fail() may have closed the connection, and
  // then there is none left to run ROLLBACK on, hence the check of db_.
  auto rollback = [this, &what](std::string error) {
    if (error.empty()) {
      error = Fail(what); // before ROLLBACK replaces the connection's error text
    }
    if (db_) {
      Execute(db_, "ROLLBACK");
    }
    return error;
  };
  nlohmann::json document;
  {
    Statement select(db_, "SELECT json FROM documents WHERE collection = ? AND id = ?");
    if (!select.Prepared()) {
      return rollback({});
    }
    const int step = select.Bind(collection).Bind(id).Step();
    if (step == SQLITE_DONE) {
      return rollback("no document " + collection + "/" + id + " to update");
    }
    if (step != SQLITE_ROW) {
      return rollback({});
    }
    std::string wrong;
    auto stored = platform::ParseJsonInput(select.Text(0), platform::limits::kEventDocument, wrong);
    // A text that does not parse becomes a JSON null here, so the object check below refuses it
    // together with arrays and plain values.
    document = stored ? std::move(*stored) : nlohmann::json();
    if (!document.is_object()) {
      return rollback("document " + collection + "/" + id + " does not hold a JSON object");
    }
  }
  std::string wrong;
  auto value = platform::ParseJsonInput(valueJson, platform::limits::kEventDocument, wrong);
  if (!value) {
    return rollback("the new value of " + field + " is not JSON");
  }
  // Only this top-level key is added or replaced; a field named a.b is one key with a dot, not a
  // path.
  document[field] = std::move(*value);
  Statement write(db_,
                  "UPDATE documents SET json = ?, version = version + 1 WHERE collection = ? AND id = ?");
  if (!write.Prepared() || write.Bind(document.dump()).Bind(collection).Bind(id).Step() != SQLITE_DONE) {
    return rollback({});
  }
  // Until this succeeds other connections see the old text, and a failed commit is rolled back so
  // that the connection is not left inside a transaction.
  if (!Execute(db_, "COMMIT")) {
    return rollback({});
  }
  return {};
}

CollectionRead SqliteDocumentStore::ReadCollection(const std::string& collection) {
  CollectionRead read;
  if (read.error = Connect(); !read.error.empty()) {
    return read;
  }
  Statement select(db_, "SELECT id, json FROM documents WHERE collection = ? ORDER BY id");
  if (!select.Prepared()) {
    read.error = Fail("reading collection " + collection);
    return read;
  }
  select.Bind(collection);
  int step = SQLITE_ROW;
  while ((step = select.Step()) == SQLITE_ROW) {
    read.documents.push_back({select.Text(0), select.Text(1)});
  }
  if (step != SQLITE_DONE) {
    // Rows read before the failure are dropped, so a partial collection cannot pass for one with
    // deleted documents.
    read.documents.clear();
    read.error = Fail("reading collection " + collection);
  }
  return read;
}

std::optional<std::int64_t> SqliteDocumentStore::DataVersion() {
  if (!db_) {
    return std::nullopt;
  }
  Statement pragma(db_, "PRAGMA data_version");
  if (!pragma.Prepared() || pragma.Step() != SQLITE_ROW) {
    // Called for its effect, not its text: a broken connection is closed here and the next
    // Connect() opens a new one.
    Fail("checking for changes");
    return std::nullopt;
  }
  return pragma.Integer(0);
}

} // namespace velmora::cloud
