#include "DatabaseFixture.h"
#include "support/DatabaseBackends.h"

#include <gmock/gmock.h>

#include <cctype>
#include <set>

namespace velmora::cloud {
namespace {

using namespace velmora::testing;

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;

// Records shaped like the event documents the application reads, nested list of maps included.
struct Point {
  int id = 0;
  std::string name;
  std::vector<float> location;
  bool useMovingAverage = false;
  friend bool operator==(const Point&, const Point&) = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Point, id, name, location, useMovingAverage)

struct EventRecord {
  std::string name;
  platform::Timestamp startDateTime;
  platform::Timestamp endDateTime;
  std::vector<std::string> loadingQuestions;
  std::vector<Point> geolocationData;
  std::string featCopy = "none";
  friend bool operator==(const EventRecord&, const EventRecord&) = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EventRecord, name, startDateTime, endDateTime,
                                                loadingQuestions, geolocationData, featCopy)

template <class Backend> class DocumentDatabaseContract : public DatabaseFixture<Backend> {};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
class BackendNames {
public:
  template <class T> static std::string GetName(int) {
    return std::is_same_v<T, SqliteBackend> ? "Sqlite" : "Postgres";
  }
};
TYPED_TEST_SUITE(DocumentDatabaseContract, Backends, BackendNames);

TYPED_TEST(DocumentDatabaseContract, ListenDeliversEveryDocumentWithItsIdOnStart) {
  ASSERT_TRUE(this->SetNow("events", "apple", {{"name", "B"}}).Ok());
  ASSERT_TRUE(this->SetNow("events", "Zebra", {{"name", "A"}, {"n", 1}}).Ok());
  ASSERT_TRUE(this->SetNow("eventAnswers", "other", {{"name", "not an event"}}).Ok());

  typename TestFixture::Received events, empty;
  auto eventsQuery = this->database_->Listen("events", events.Callback());
  auto emptyQuery = this->database_->Listen("nothingHere", empty.Callback());
  ASSERT_TRUE(
      this->dispatcher_.RunUntil([&] { return !events.snapshots.empty() && !empty.snapshots.empty(); }));

  const auto& first = events.snapshots.front();
  ASSERT_TRUE(first.Ok()) << first.error;
  ASSERT_EQ(first.documents.size(), 2u);
  EXPECT_EQ(first.documents[0].Id(), "Zebra"); // ordered by id, byte-wise, not by locale
  EXPECT_EQ(first.documents[1].Id(), "apple");
  EXPECT_EQ(first.documents[0].Data(), json({{"name", "A"}, {"n", 1}}));
  EXPECT_TRUE(empty.snapshots.front().Ok());
  EXPECT_TRUE(empty.snapshots.front().documents.empty());
}

TYPED_TEST(DocumentDatabaseContract, ListenDeliversEachChangeOfItsCollectionOnly) {
  ASSERT_TRUE(this->SetNow("events", "e1", {{"name", "first"}}).Ok());
  typename TestFixture::Received received;
  auto query = this->database_->Listen("events", received.Callback());
  ASSERT_TRUE(this->dispatcher_.RunUntil([&] { return !received.snapshots.empty(); }));

  this->database_->Set("events", "e2", {{"name", "second"}}, {});
  ASSERT_TRUE(this->WaitForSnapshot(received, 1, [](const auto& s) { return s.documents.size() == 2; }));

  auto count = received.snapshots.size();
  this->database_->Update("events", "e1", "name", "renamed", {});
  ASSERT_TRUE(this->WaitForSnapshot(received, count, [](const auto& s) {
    return TestFixture::Content(s) == json({{"e1", {{"name", "renamed"}}}, {"e2", {{"name", "second"}}}});
  }));

  // Writes elsewhere do not produce snapshots of this collection.
  count = received.snapshots.size();
  ASSERT_TRUE(this->SetNow("eventAnswers", "a1", {{"eventId", "e1"}}).Ok());
  this->dispatcher_.RunFor(std::chrono::milliseconds(400));
  EXPECT_EQ(received.snapshots.size(), count);
}

TYPED_TEST(DocumentDatabaseContract, DestroyedSubscriptionReceivesNothingMore) {
  typename TestFixture::Received received;
  auto query = this->database_->Listen("events", received.Callback());
  ASSERT_TRUE(this->dispatcher_.RunUntil([&] { return !received.snapshots.empty(); }));

  this->database_->Set("events", "late", {{"name", "late"}}, {});
  query.reset(); // before the change could be delivered
  ASSERT_TRUE(this->SetNow("events", "later", {{"name", "later"}}).Ok());
  this->dispatcher_.RunFor(std::chrono::milliseconds(400));
  EXPECT_EQ(received.snapshots.size(), 1u);
}

TYPED_TEST(DocumentDatabaseContract, AddStoresTheDocumentUnderAGeneratedId) {
  std::vector<platform::AddResult> results;
  std::set<std::string> returned;
  for (int i = 0; i < 2; ++i) {
    returned.insert(this->database_->Add("eventAnswers",
                                         {{"eventId", "e1"}, {"loadingAnswers", {"No Answer", i}}},
                                         [&](platform::AddResult r) { results.push_back(std::move(r)); }));
  }
  ASSERT_TRUE(this->dispatcher_.RunUntil([&] { return results.size() == 2; }));

  EXPECT_EQ(returned.size(), 2u) << "ids must differ";
  for (std::size_t i = 0; i < results.size(); ++i) {
    const auto& result = results[i];
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(returned.count(result.id), 1u);
    EXPECT_EQ(result.id.size(), 20u);
    EXPECT_TRUE(std::all_of(result.id.begin(), result.id.end(), [](unsigned char c) {
      return std::isalnum(c);
    })) << result.id;
    auto stored = this->GetNow("eventAnswers", result.id);
    ASSERT_TRUE(stored.document.has_value()) << stored.error;
    EXPECT_EQ(stored.document->Data(), json({{"eventId", "e1"}, {"loadingAnswers", {"No Answer", i}}}));
  }
}

TYPED_TEST(DocumentDatabaseContract, SetReplacesAndUpdateChangesOneTopLevelField) {
  ASSERT_TRUE(this->SetNow("eventAnswers", "doc", {{"eventId", "e1"}, {"old", true}}).Ok());
  ASSERT_TRUE(
      this->SetNow("eventAnswers", "doc", {{"eventId", "e2"}, {"loadingAnswers", {"No Answer"}}}).Ok());
  ASSERT_TRUE(this->UpdateNow("eventAnswers", "doc", "loadingAnswers", {"yes", "No Answer"}).Ok());
  // A dotted name is one field, not a path into a nested map.
  ASSERT_TRUE(this->UpdateNow("eventAnswers", "doc", "a.b", {{"c", 1}}).Ok());

  auto stored = this->GetNow("eventAnswers", "doc");
  ASSERT_TRUE(stored.document.has_value()) << stored.error;
  EXPECT_EQ(stored.document->Data(),
            json({{"eventId", "e2"}, {"loadingAnswers", {"yes", "No Answer"}}, {"a.b", {{"c", 1}}}}));
}

TYPED_TEST(DocumentDatabaseContract, MissingDocumentsAreReportedAsSuch) {
  auto missing = this->GetNow("eventAnswers", "nobody");
  EXPECT_TRUE(missing.Ok()) << missing.error;
  EXPECT_FALSE(missing.document.has_value());

  auto update = this->UpdateNow("eventAnswers", "nobody", "loadingAnswers", json::array());
  EXPECT_THAT(update.error, HasSubstr("no document eventAnswers/nobody"));
  EXPECT_FALSE(this->GetNow("eventAnswers", "nobody").document.has_value()) << "Update must not create it";
}

TYPED_TEST(DocumentDatabaseContract, DocumentConvertsToRecordByFieldName) {
  const json full = {{"name", "Opening night"},
                     {"startDateTime", {{"seconds", 1700000000}, {"nanoseconds", 250}}},
                     {"endDateTime", {{"seconds", 1700003600}, {"nanoseconds", 0}}},
                     {"loadingQuestions", {"How was it?", "Would you come again?"}},
                     {"geolocationData",
                      {{{"id", 3},
                        {"name", "Monument07"},
                        {"location", {1.5, 2.0}},
                        {"useMovingAverage", true},
                        {"meshId", "m"}}}},
                     {"featCopy", "Featured"},
                     {"unknownField", {1, 2, 3}}};
  ASSERT_TRUE(this->SetNow("events", "full", full).Ok());
  ASSERT_TRUE(this->SetNow("events", "sparse", {{"name", "Sparse"}}).Ok());
  ASSERT_TRUE(this->SetNow("events", "broken", {{"name", 42}}).Ok());

  typename TestFixture::Received received;
  auto query = this->database_->Listen("events", received.Callback());
  ASSERT_TRUE(this->dispatcher_.RunUntil([&] { return !received.snapshots.empty(); }));
  const std::vector<platform::Document>& documents = received.snapshots.front().documents;
  ASSERT_EQ(documents.size(), 3u);

  auto record = documents[1].ConvertTo<EventRecord>(); // "full"
  ASSERT_TRUE(record.Ok()) << record.error;
  EXPECT_EQ(record.record->name, "Opening night");
  EXPECT_EQ(record.record->startDateTime, (platform::Timestamp{1700000000, 250}));
  EXPECT_EQ(record.record->endDateTime.ToTimePoint(),
            std::chrono::system_clock::time_point(std::chrono::seconds(1700003600)));
  EXPECT_EQ(record.record->loadingQuestions,
            (std::vector<std::string>{"How was it?", "Would you come again?"}));
  EXPECT_EQ(record.record->geolocationData, (std::vector<Point>{{3, "Monument07", {1.5F, 2.0F}, true}}));
  EXPECT_EQ(record.record->featCopy, "Featured");

  auto sparse = documents[2].ConvertTo<EventRecord>();
  ASSERT_TRUE(sparse.Ok()) << sparse.error;
  EXPECT_EQ(sparse.record->name, "Sparse");
  EXPECT_EQ(sparse.record->featCopy, "none") << "absent fields keep their defaults";
  EXPECT_TRUE(sparse.record->loadingQuestions.empty());

  auto broken = documents[0].ConvertTo<EventRecord>();
  EXPECT_FALSE(broken.Ok());
  EXPECT_THAT(broken.error, HasSubstr("document broken cannot be read"));

  // And back: a record stored as a document reads back unchanged.
  ASSERT_TRUE(this->SetNow("events", "copy", json(*record.record)).Ok());
  auto copy = this->GetNow("events", "copy");
  ASSERT_TRUE(copy.document.has_value()) << copy.error;
  EXPECT_EQ(copy.document->template ConvertTo<EventRecord>().record, record.record);
}

TYPED_TEST(DocumentDatabaseContract, NamesAreStoredLiterally) {
  // Quotes, SQL and placeholders in names must reach the database as plain data.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"events'; DROP TABLE velmora_documents; --", "x' OR '1'='1"},
      {"eventAnswers", "$1"},
      {"événements \"quoted\"", "ünïcødé ?"},
  };
  for (const auto& [collection, id] : names) {
    SCOPED_TRACE(collection + " / " + id);
    ASSERT_TRUE(this->SetNow(collection, id, {{"collection", collection}}).Ok());
    auto stored = this->GetNow(collection, id);
    ASSERT_TRUE(stored.document.has_value()) << stored.error;
    EXPECT_EQ(stored.document->Data(), json({{"collection", collection}}));
    typename TestFixture::Received received;
    auto query = this->database_->Listen(collection, received.Callback());
    ASSERT_TRUE(this->dispatcher_.RunUntil([&] { return !received.snapshots.empty(); }));
    ASSERT_EQ(received.snapshots.front().documents.size(), 1u) << received.snapshots.front().error;
    EXPECT_EQ(received.snapshots.front().documents[0].Id(), id);
  }
}

TYPED_TEST(DocumentDatabaseContract, InvalidNamesAndDocumentsAreRefused) {
  const std::vector<std::pair<std::string, std::string>> names = {
      {"", "id"}, {"a/b", "id"}, {"events", ""}, {"events", "a/b"}, {"events", ".."}, {"..", "id"},
  };
  for (const auto& [collection, id] : names) {
    SCOPED_TRACE("'" + collection + "' / '" + id + "'");
    EXPECT_FALSE(this->SetNow(collection, id, {{"a", 1}}).Ok());
    EXPECT_FALSE(this->GetNow(collection, id).Ok());
  }
  EXPECT_THAT(this->SetNow("events", "list", json::array({1, 2})).error, HasSubstr("JSON object"));
  EXPECT_THAT(this->SetNow("events", "utf8", {{"name", "\xff\xfe"}}).error, HasSubstr("cannot be stored"));
  EXPECT_FALSE(this->UpdateNow("events", "list", "", 1).Ok());

  typename TestFixture::Received received;
  auto query = this->database_->Listen("a/b", received.Callback());
  ASSERT_TRUE(this->dispatcher_.RunUntil([&] { return !received.snapshots.empty(); }));
  EXPECT_THAT(received.snapshots.front().error, HasSubstr("collection name"));
}

TYPED_TEST(DocumentDatabaseContract, UnreachableDatabaseReportsAClearError) {
  auto address = this->backend_.UnreachableAddress();
  this->database_ = this->Open(address);

  const auto expectClear = [](const std::string& error) {
    EXPECT_THAT(error, HasSubstr("cannot reach the document database"));
    EXPECT_THAT(error, Not(HasSubstr("s3cret"))) << "the password must not be shown";
  };
  expectClear(this->GetNow("events", "e1").error);
  expectClear(this->SetNow("events", "e1", {{"a", 1}}).error);
  expectClear(this->UpdateNow("events", "e1", "a", 2).error);

  typename TestFixture::Received received;
  auto query = this->database_->Listen("events", received.Callback());
  ASSERT_TRUE(this->dispatcher_.RunUntil([&] { return !received.snapshots.empty(); }));
  EXPECT_FALSE(received.snapshots.front().Ok());
  expectClear(received.snapshots.front().error);
  // One report per outage, not one per retry.
  this->dispatcher_.RunFor(std::chrono::milliseconds(500));
  EXPECT_EQ(received.snapshots.size(), 1u);
}

TEST(DocumentDatabaseFactory, UnknownAddressKindFailsEveryOperation) {
  QueueDispatcher dispatcher;
  auto database = CreateDocumentDatabase("mongodb://user:pw@host/db", "/nonexistent", dispatcher);
  std::optional<platform::WriteResult> written;
  std::optional<platform::QuerySnapshot> snapshot;
  database->Set("events", "e", {{"a", 1}}, [&](platform::WriteResult r) { written = r; });
  auto query = database->Listen("events", [&](const platform::QuerySnapshot& s) { snapshot = s; });
  ASSERT_TRUE(dispatcher.RunUntil([&] { return written && snapshot; }));
  EXPECT_THAT(written->error, HasSubstr("unknown document database address"));
  EXPECT_THAT(written->error, Not(HasSubstr("pw@")));
  EXPECT_EQ(snapshot->error, written->error);
}

} // namespace
} // namespace velmora::cloud
