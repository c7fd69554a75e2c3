#include "DatabaseFixture.h"
#include "support/DatabaseBackends.h"

#include "platform/cloud/DocumentDatabaseFactory.h"
#include "platform/cloud/PendingWrites.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <fstream>

namespace velmora::cloud {
namespace {

using namespace velmora::testing;
using ::testing::HasSubstr;

// The application's database keeps the writes an unreachable back end cannot take, in the device folder.
template <class Backend> class UnsentWritesTest : public DatabaseFixture<Backend> {
protected:
  void OpenKeeping() {
    this->database_.reset();
    this->database_ = CreateDocumentDatabase(this->backend_.Address(), this->backend_.device.Path(),
                                             this->dispatcher_, nullptr, UnsentWrites::Keep);
  }
  std::filesystem::path PendingFile() const { return this->backend_.device.Path() / kPendingWritesFile; }
};

using SqliteUnsentWrites = UnsentWritesTest<SqliteBackend>;
using PostgresUnsentWrites = UnsentWritesTest<PostgresBackend>;

// Another process holding the write lock of the embedded store's file past its busy wait.
class FileLock {
public:
  explicit FileLock(const std::filesystem::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~FileLock() { Release(); }
  bool Held() const { return held_; }
  void Release() {
    if (db_) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close_v2(db_);
      db_ = nullptr;
    }
  }

private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

TEST_F(SqliteUnsentWrites, WritesToALockedFileWaitInTheDeviceFolderAndAreWrittenInOrderAfterARestart) {
  OpenKeeping();
  ASSERT_TRUE(SetNow("answers", "a1", {{"loadingAnswers", {"yes"}}}).Ok());
  {
    FileLock lock(backend_.DatabaseFile());
    ASSERT_TRUE(lock.Held());
    // Both end as written: nothing the visitor gave is lost, and the update waits behind the set.
    EXPECT_TRUE(SetNow("answers", "a2", {{"loadingAnswers", {"first"}}}).Ok());
    EXPECT_TRUE(UpdateNow("answers", "a2", "loadingAnswers", {"first", "second"}).Ok());
    ASSERT_TRUE(std::filesystem::exists(PendingFile()));
    EXPECT_EQ(PendingWrites(PendingFile()).Size(), 2u);
    database_.reset(); // the application ends while the file is still locked
  }
  OpenKeeping(); // and starts again
  const auto got = GetNow("answers", "a2");
  ASSERT_TRUE(got.Ok()) << got.error;
  ASSERT_TRUE(got.document.has_value());
  EXPECT_EQ(got.document->Data(), nlohmann::json({{"loadingAnswers", {"first", "second"}}}));
  EXPECT_FALSE(std::filesystem::exists(PendingFile())) << "the queue is gone once written";
}

TEST_F(SqliteUnsentWrites, ACommandThatReportsAtOnceIsToldTheFileIsLocked) {
  ASSERT_TRUE(SetNow("answers", "a1", {{"n", 1}}).Ok()); // the fixture's database: UnsentWrites::Fail
  FileLock lock(backend_.DatabaseFile());
  ASSERT_TRUE(lock.Held());
  EXPECT_THAT(SetNow("answers", "a2", {{"n", 2}}).error, HasSubstr("locked"));
  EXPECT_FALSE(std::filesystem::exists(PendingFile()));
}

TEST_F(PostgresUnsentWrites, AnswersMadeWhileTheServerIsAwayAreWrittenInOrderWhenItIsBack) {
  OpenKeeping();
  ASSERT_TRUE(SetNow("answers", "a1", {{"loadingAnswers", {"yes"}}}).Ok());
  Received received;
  auto query = database_->Listen("answers", received.Callback());
  ASSERT_TRUE(dispatcher_.RunUntil([&] { return !received.snapshots.empty(); }));

  std::string error;
  ASSERT_TRUE(PgTestServer::Instance().Stop(error)) << error;
  EXPECT_TRUE(SetNow("answers", "a2", {{"loadingAnswers", {"first"}}}).Ok());
  EXPECT_TRUE(UpdateNow("answers", "a2", "loadingAnswers", {"first", "second"}).Ok());
  EXPECT_EQ(PendingWrites(PendingFile()).Size(), 2u);
  ASSERT_TRUE(PgTestServer::Instance().Start(error)) << error;

  // No write is needed: the fresh snapshot after the outage sends the queue, and the feed shows it.
  const nlohmann::json both = {{"a1", {{"loadingAnswers", {"yes"}}}},
                               {"a2", {{"loadingAnswers", {"first", "second"}}}}};
  EXPECT_TRUE(WaitForSnapshot(received, 1, [&](const auto& s) { return s.Ok() && Content(s) == both; }));
  // The queue is emptied on the worker just after the last write the feed already shows.
  EXPECT_TRUE(dispatcher_.RunUntil([&] { return !std::filesystem::exists(PendingFile()); }));
}

TEST(PendingWritesFile, AFileThatDoesNotReadIsSetAsideAndTheQueueStartsEmpty) {
  TempFolder folder;
  const auto file = folder.Path() / kPendingWritesFile;
  {
    PendingWrites writes(file);
    ASSERT_EQ(writes.Push({"answers", "a1", {}, R"({"n": 1})"}), "");
    ASSERT_EQ(writes.Push({"answers", "a1", "n", "2"}), "");
  }
  PendingWrites reread(file);
  ASSERT_EQ(reread.Size(), 2u);
  EXPECT_FALSE(reread.Front().IsUpdate());
  ASSERT_EQ(reread.Pop(), "");
  EXPECT_EQ(reread.Front().field, "n");
  EXPECT_EQ(reread.Front().json, "2");

  std::ofstream(file, std::ios::trunc) << R"({"writes": [{"collection": 5}]})";
  PendingWrites broken(file);
  EXPECT_TRUE(broken.Empty());
  EXPECT_THAT(broken.LoadError(), HasSubstr("not a list of writes"));
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
}

} // namespace
} // namespace velmora::cloud
