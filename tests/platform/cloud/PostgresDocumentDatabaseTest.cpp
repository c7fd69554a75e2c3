/*
 * Checks that a listener on the PostgreSQL back end hears of changes made by others and recovers
 * from a server restart. Both tests store one document, listen, and pump the dispatcher until a
 * first snapshot arrives. Index 0 is then the starting state, and the later waits look from index
 * 1 on.
 */
#include "DatabaseFixture.h"
#include "support/DatabaseBackends.h"

namespace velmora::cloud {
namespace {

using namespace velmora::testing;

using PostgresDocumentDatabase = DatabaseFixture<PostgresBackend>;

TEST_F(PostgresDocumentDatabase, ChangeByAnotherClientIsDelivered) {
  ASSERT_TRUE(SetNow("events", "e1", {{"name", "first"}}).Ok()); // creates the schema and its trigger
  Received received;
  auto query = database_->Listen("events", received.Callback());
  ASSERT_TRUE(dispatcher_.RunUntil([&] { return !received.snapshots.empty(); }));

  // This connection bypasses database_, so the snapshot holding both documents can only come about
  // by way of the server.
  PgConnection other(backend_.address);
  ASSERT_EQ(other.Open(), "");
  ASSERT_TRUE(other
                  .Execute("INSERT INTO velmora_documents (collection, id, data) VALUES ($1, $2, $3::jsonb)",
                           {"events", "e2", R"({"name": "second"})"})
                  .Ok());
  ASSERT_TRUE(WaitForSnapshot(received, 1, [](const auto& s) { return s.documents.size() == 2; }));
  EXPECT_EQ(Content(received.snapshots.back()),
            nlohmann::json({{"e1", {{"name", "first"}}}, {"e2", {{"name", "second"}}}}));
}

TEST_F(PostgresDocumentDatabase, ReconnectsAfterServerRestartAndDeliversAFreshSnapshot) {
  ASSERT_TRUE(SetNow("events", "e1", {{"name", "before"}}).Ok());
  Received received;
  auto query = database_->Listen("events", received.Callback());
  ASSERT_TRUE(dispatcher_.RunUntil([&] { return !received.snapshots.empty(); }));

  std::string error;
  ASSERT_TRUE(PgTestServer::Instance().Restart(error)) << error;

  // The outage is reported, then a fresh snapshot follows once the server is back, with no write needed.
  ASSERT_TRUE(WaitForSnapshot(received, 1, [](const auto& s) { return !s.Ok(); }));
  // The wait above found a failed snapshot at index 1 or later, which is what ends this scan
  // within bounds. With snapshots good, good, failed, outage becomes 2 and the next wait looks
  // from 3.
  std::size_t outage = 1;
  while (received.snapshots[outage].Ok()) {
    ++outage;
  }
  ASSERT_TRUE(WaitForSnapshot(received, outage + 1, [](const auto& s) { return s.Ok(); }));
  EXPECT_EQ(Content(received.snapshots.back()), nlohmann::json({{"e1", {{"name", "before"}}}}));

  // Writes over the old worker connection work again, and the renewed LISTEN delivers them.
  const auto count = received.snapshots.size();
  // The count is taken before the write, so an older snapshot cannot satisfy the wait below.
  ASSERT_TRUE(UpdateNow("events", "e1", "name", "after").Ok());
  ASSERT_TRUE(WaitForSnapshot(received, count, [](const auto& s) {
    return Content(s) == nlohmann::json({{"e1", {{"name", "after"}}}});
  }));
}

} // namespace
} // namespace velmora::cloud
