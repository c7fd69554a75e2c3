/*
 * Checks the SQLite back end against a file that other writers change too. A listener has to hear
 * of foreign commits, an unreadable document has to turn the read into an error, and writes
 * accepted before closing have to reach the file. Foreign changes go in through raw SQL or a
 * separate store, so database_ is not told of them directly. The first SetNow of those tests must
 * come earlier, since it creates the file and the table they write to.
 */
#include "DatabaseFixture.h"
#include "support/DatabaseBackends.h"

#include "platform/cloud/SqliteDocumentStore.h"

#include <gmock/gmock.h>

#include <sqlite3.h>

namespace velmora::cloud {
namespace {

using namespace velmora::testing;

using SqliteDocumentDatabase = DatabaseFixture<SqliteBackend>;

// Writes straight into the file over a connection of its own, as another process would.
void WriteElsewhere(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Waits up to 5000 ms for a lock that database_ may hold, instead of failing at once as busy.
  sqlite3_busy_timeout(db, 5000);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
  // SQLite allocates the message on failure and leaves freeing it to the caller; after success it
  // is still null, which sqlite3_free accepts.
  sqlite3_free(message);
  sqlite3_close(db);
}

TEST_F(SqliteDocumentDatabase, ChangeByAnotherConnectionIsDelivered) {
  ASSERT_TRUE(SetNow("events", "e1", {{"name", "first"}}).Ok()); // creates the file and its schema
  Received received;
  auto query = database_->Listen("events", received.Callback());
  ASSERT_TRUE(dispatcher_.RunUntil([&] { return !received.snapshots.empty(); }));

  WriteElsewhere(
      backend_.DatabaseFile(),
      "INSERT INTO documents (collection, id, json) VALUES ('events', 'e2', '{\"name\":\"second\"}')");
  ASSERT_TRUE(WaitForSnapshot(received, 1, [](const auto& s) { return s.documents.size() == 2; }));
  EXPECT_EQ(Content(received.snapshots.back()),
            nlohmann::json({{"e1", {{"name", "first"}}}, {"e2", {{"name", "second"}}}}));

  // A commit elsewhere that leaves this collection as it was brings no snapshot.
  const auto count = received.snapshots.size();
  WriteElsewhere(backend_.DatabaseFile(),
                 "INSERT INTO documents (collection, id, json) VALUES ('eventAnswers', 'a', '{}')");
  // A snapshot that must not come cannot be waited for, so the dispatcher runs for a fixed time;
  // one posted meanwhile would raise the size above count.
  dispatcher_.RunFor(std::chrono::milliseconds(400));
  EXPECT_EQ(received.snapshots.size(), count);
}

TEST_F(SqliteDocumentDatabase, DocumentThatIsNotJsonMakesTheSnapshotAnError) {
  ASSERT_TRUE(SetNow("events", "e1", {{"name", "first"}}).Ok());
  Received received;
  auto query = database_->Listen("events", received.Callback());
  ASSERT_TRUE(dispatcher_.RunUntil([&] { return !received.snapshots.empty(); }));

  WriteElsewhere(backend_.DatabaseFile(),
                 "INSERT INTO documents (collection, id, json) VALUES ('events', 'bad', 'not json')");
  ASSERT_TRUE(WaitForSnapshot(received, 1, [](const auto& s) { return !s.Ok(); }));
  EXPECT_NE(received.snapshots.back().error.find("events/bad"), std::string::npos);
  EXPECT_TRUE(received.snapshots.back().documents.empty()) << "no partial collection";
}

TEST_F(SqliteDocumentDatabase, WritesAcceptedBeforeShutdownAreStored) {
  for (int i = 0; i < 20; ++i) {
    // No result is awaited and the dispatcher does not run before the reset, so closing database_
    // has to see these writes through.
    database_->Set("events", "e" + std::to_string(i), {{"n", i}}, {});
  }
  database_.reset();
  // Reading through a newly opened database shows what is in the file, not what the old object
  // still held.
  database_ = Open(backend_.Address());
  auto last = GetNow("events", "e19");
  ASSERT_TRUE(last.document.has_value()) << last.error;
  EXPECT_EQ(last.document->Data(), nlohmann::json({{"n", 19}}));
}

// A document another writer stored, nested past the depth limit or holding a number beyond a double, is
// an error of the read, never a value whose copies or printing would overflow the stack.
TEST_F(SqliteDocumentDatabase, AStoredDocumentPastTheLimitsIsAnErrorOfTheRead) {
  ASSERT_TRUE(SetNow("events", "good", {{"name", "fine"}}).Ok());
  // The brackets balance, so the text is well-formed JSON and only its depth can be the reason for
  // refusal.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  for (const auto& [json, error] :
       {std::pair{R"({"copy": )" + deep + "}", std::string("nested deeper than 256")},
        std::pair{std::string(R"({"copy": 1e999})"), std::string("JSON syntax error: number overflow")}}) {
    SqliteDocumentStore other(backend_.DatabaseFile());
    // The store is expected to accept both texts, which leaves the refusal to the read. The second
    // round replaces events/bad from the first; its 1e999 lies beyond the largest double, about
    // 1.8e308.
    ASSERT_EQ(other.Set("events", "bad", json), "");
    const auto got = GetNow("events", "bad");
    EXPECT_FALSE(got.document.has_value());
    EXPECT_THAT(got.error, ::testing::HasSubstr(error));
    Received received;
    auto query = database_->Listen("events", received.Callback());
    ASSERT_TRUE(dispatcher_.RunUntil([&] { return !received.snapshots.empty(); }));
    EXPECT_THAT(received.snapshots.back().error,
                ::testing::HasSubstr("document events/bad cannot be read: " + error));
  }
}

} // namespace
} // namespace velmora::cloud
