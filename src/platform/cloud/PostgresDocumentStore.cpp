/*
 * Maps document operations onto SQL statements for one table. Get, Set, Update and ReadCollection
 * go through Run, which connects on demand, so no caller has to call Connect first. Connect also
 * prepares the schema before a connection counts as usable. Failures come back as text, and
 * unreachable_ tells whether the last Run failed for want of a server or was refused by one; it
 * has to be read before the next operation resets it.
 */
#include "platform/cloud/PostgresDocumentStore.h"

#include <utility>

namespace velmora::cloud {

namespace {

// Lets a prepared database skip the lock and the statements below. The check goes by name alone,
// so an edit to kSchema does not reach a database that already has both the table and the trigger.
constexpr const char* kSchemaPresent =
    "SELECT to_regclass('velmora_documents') IS NOT NULL"
    " AND EXISTS (SELECT 1 FROM pg_trigger WHERE tgname = 'velmora_documents_changed')";

// Creating the schema happens under a transaction-wide advisory lock, so two processes starting on an
// empty database do not race each other.
constexpr const char* kSchema[] = {
    "BEGIN",
    "SELECT pg_advisory_xact_lock(7310421190)",
    "CREATE TABLE IF NOT EXISTS velmora_documents ("
    " collection text NOT NULL, id text NOT NULL, data jsonb NOT NULL,"
    " version bigint NOT NULL DEFAULT 1, PRIMARY KEY (collection, id))",
    "CREATE OR REPLACE FUNCTION velmora_documents_notify() RETURNS trigger LANGUAGE plpgsql AS $$"
    " BEGIN"
    "  IF TG_OP = 'DELETE' THEN"
    "   PERFORM pg_notify('velmora_documents', OLD.collection || '/' || OLD.id);"
    "   RETURN OLD;"
    "  END IF;"
    "  PERFORM pg_notify('velmora_documents', NEW.collection || '/' || NEW.id);"
    "  RETURN NEW;"
    " END $$",
    "CREATE OR REPLACE TRIGGER velmora_documents_changed"
    " AFTER INSERT OR UPDATE OR DELETE ON velmora_documents"
    " FOR EACH ROW EXECUTE FUNCTION velmora_documents_notify()",
    "COMMIT",
};

} // namespace

PostgresDocumentStore::PostgresDocumentStore(std::string address, std::chrono::milliseconds retryPause)
    : connection_(std::move(address)), retryPause_(retryPause) {}

std::string PostgresDocumentStore::Connect() {
  if (connection_.IsOpen()) {
    return {};
  }
  const auto now = std::chrono::steady_clock::now();
  // With a pause of 2000 ms, a call 500 ms after the start of a failed attempt gets the stored
  // message without touching the network. With the default of 0 the condition is never true, so
  // each call tries again.
  if (!failure_.empty() && now - failedAt_ < retryPause_) {
    return failure_;
  }
  failure_ = connection_.Open();
  if (failure_.empty()) {
    if (auto error = CreateSchema(); !error.empty()) {
      // Left open, the connection would make the next Connect return success on a database without
      // its schema.
      connection_.Close();
      failure_ = "cannot prepare the document database " + connection_.SafeAddress() + ": " + error;
    }
  }
  failedAt_ = now;
  return failure_;
}

std::string PostgresDocumentStore::CreateSchema() {
  auto present = connection_.Execute(kSchemaPresent);
  if (!present.Ok()) {
    return present.error;
  }
  // Results arrive as text, where a true boolean is "t".
  if (!present.rows.empty() && present.rows[0][0] == std::optional<std::string>("t")) {
    return {};
  }
  // PQexecParams accepts one command per call, hence the separate statements. They form one
  // transaction and need the same session, so they use Execute directly; Run could reconnect
  // between two of them.
  for (const char* statement : kSchema) {
    if (auto result = connection_.Execute(statement); !result.Ok()) {
      // Ends the failed transaction, which also releases the advisory lock. The error returned is
      // that of the failed statement, not of the rollback.
      connection_.Execute("ROLLBACK");
      return result.error;
    }
  }
  return {};
}

// A dropped connection often shows only when a statement fails: the first attempt then closes the
// case for the old session, and the second reconnects and sends the statement again. The server
// may have applied it before the link broke, so statements passed here must bear repeating; Set
// and Update store the same data twice and merely raise version once more.
PgRows PostgresDocumentStore::Run(const char* sql, const std::vector<std::string>& parameters) {
  PgRows result;
  unreachable_ = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (result.error = Connect(); !result.error.empty()) {
      // A schema that could not be prepared counts as unreachable too, since Connect reports it in
      // the same way.
      unreachable_ = true;
      return result;
    }
    result = connection_.Execute(sql, parameters);
    if (result.Ok() || connection_.IsOpen()) {
      return result; // done, or refused by a server that is still there
    }
  }
  unreachable_ = true; // the connection broke on both attempts
  return result;
}

StoredGet PostgresDocumentStore::Get(const std::string& collection, const std::string& id) {
  auto result =
      Run("SELECT data::text FROM velmora_documents WHERE collection = $1 AND id = $2", {collection, id});
  if (!result.Ok()) {
    return {std::nullopt, "reading " + collection + "/" + id + ": " + result.error};
  }
  // No row is not an error: the caller gets neither json nor error, which means the document does
  // not exist.
  if (result.rows.empty()) {
    return {};
  }
  return {result.rows[0][0].value_or(""), {}};
}

std::string PostgresDocumentStore::Set(const std::string& collection, const std::string& id,
                                       const std::string& json) {
  // One statement inserts or replaces, so no separate existence check can race another writer. A
  // new row starts at version 1, and two further Sets bring it to 3.
  auto result = Run("INSERT INTO velmora_documents (collection, id, data) VALUES ($1, $2, $3::jsonb)"
                    " ON CONFLICT (collection, id) DO UPDATE SET data = EXCLUDED.data,"
                    " version = velmora_documents.version + 1",
                    {collection, id, json});
  return result.Ok() ? std::string() : "writing " + collection + "/" + id + ": " + result.error;
}

std::string PostgresDocumentStore::Update(const std::string& collection, const std::string& id,
                                          const std::string& field, const std::string& valueJson) {
  // "||" of two objects replaces the one top-level key and keeps the others.
  auto result = Run("UPDATE velmora_documents SET data = data || jsonb_build_object($3::text, $4::jsonb),"
                    " version = version + 1 WHERE collection = $1 AND id = $2",
                    {collection, id, field, valueJson});
  if (!result.Ok()) {
    return "updating " + collection + "/" + id + ": " + result.error;
  }
  // Zero rows means the id is absent. The server did answer, so unreachable_ stays false and the
  // caller can treat this as a refusal.
  return result.affected == 0 ? "no document " + collection + "/" + id + " to update" : std::string();
}

CollectionRead PostgresDocumentStore::ReadCollection(const std::string& collection) {
  // The "C" collation orders ids by their bytes, so equal contents come back in the same order
  // whatever the locale of the database.
  auto result =
      Run("SELECT id, data::text FROM velmora_documents WHERE collection = $1 ORDER BY id COLLATE \"C\"",
          {collection});
  CollectionRead read;
  if (!result.Ok()) {
    read.error = "reading collection " + collection + ": " + result.error;
    return read;
  }
  read.documents.reserve(result.rows.size());
  for (auto& row : result.rows) {
    read.documents.push_back({row[0].value_or(""), row[1].value_or("")});
  }
  return read;
}

} // namespace velmora::cloud
