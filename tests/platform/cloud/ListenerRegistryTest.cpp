#include "platform/cloud/ListenerRegistry.h"
#include "platform/MainThreadDispatcher.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmora::cloud {
namespace {

// An operation that keeps what it was told, for the test to run when it likes.
struct HeldWork final : platform::PendingWork {
  void SetBytes(std::uint64_t value) override { bytes = value; }
  void SetLocal() override {}
  void Progress(float) override {}
  void Complete(std::function<void()> done) override {
    completed = true;
    outcome = std::move(done);
  }
  std::uint64_t bytes = 0;
  bool completed = false;
  std::function<void()> outcome;
};

class RecordingDispatcher final : public platform::MainThreadDispatcher {
public:
  void Post(std::function<void()> task) override { posted.push_back(std::move(task)); }
  std::shared_ptr<platform::PendingWork> Begin(platform::WorkCost, std::function<void(float)>) override {
    begun.push_back(std::make_shared<HeldWork>());
    return begun.back();
  }
  void RunPosted() {
    auto tasks = std::move(posted);
    posted.clear();
    for (auto& task : tasks)
      task();
  }

  std::vector<std::function<void()>> posted;
  std::vector<std::shared_ptr<HeldWork>> begun;
};

CollectionRead Read(std::vector<std::pair<std::string, std::string>> documents) {
  CollectionRead read;
  for (auto& [id, json] : documents)
    read.documents.push_back({id, json});
  return read;
}

class ListenerRegistryTest : public ::testing::Test {
protected:
  ListenerRegistryTest() {
    subscription = registry.Add("events", [this](const platform::QuerySnapshot& snapshot) {
      std::vector<std::string> ids;
      for (const auto& document : snapshot.documents)
        ids.push_back(document.Id());
      seen.push_back(ids);
    });
    first = dispatcher.begun.at(0);
  }

  RecordingDispatcher dispatcher;
  ListenerRegistry registry{dispatcher, {}};
  std::unique_ptr<platform::Subscription> subscription;
  std::shared_ptr<HeldWork> first;
  std::vector<std::vector<std::string>> seen;
};

TEST_F(ListenerRegistryTest, TheFirstSnapshotGoesWithTheQuerysOwnOperation) {
  registry.Publish("events", Read({{"ev1", "{}"}}), false);
  EXPECT_TRUE(dispatcher.posted.empty());
  ASSERT_TRUE(first->completed);
  EXPECT_EQ(first->bytes, std::string("ev1{}").size());
  first->outcome();
  EXPECT_THAT(seen, ::testing::ElementsAre(std::vector<std::string>{"ev1"}));
}

TEST_F(ListenerRegistryTest, WhatALocalWriteCausesWaitsForItsNotice) {
  registry.Publish("events", Read({}), false);
  first->outcome();
  auto notice = std::make_shared<HeldWork>();
  registry.HoldLocalWrite("events", notice);
  // The feed sees the write before the writer is done: held, not posted.
  registry.Publish("events", Read({{"ev1", "{}"}}), false);
  EXPECT_TRUE(dispatcher.posted.empty());
  EXPECT_FALSE(notice->completed);
  const CollectionRead after = Read({{"ev1", "{}"}});
  registry.ReleaseLocalWrite("events", &after);
  ASSERT_TRUE(notice->completed);
  EXPECT_TRUE(dispatcher.posted.empty());
  notice->outcome();
  // One snapshot of the written state, though both the feed and the writer read it.
  EXPECT_THAT(seen, ::testing::ElementsAre(std::vector<std::string>{}, std::vector<std::string>{"ev1"}));

  // A change made elsewhere, with no write held, goes straight to the main thread.
  registry.Publish("events", Read({{"ev1", "{}"}, {"ev2", "{}"}}), false);
  ASSERT_EQ(dispatcher.posted.size(), 1u);
  dispatcher.RunPosted();
  EXPECT_EQ(seen.back(), (std::vector<std::string>{"ev1", "ev2"}));
}

TEST_F(ListenerRegistryTest, AFailedWriteEndsItsNoticeEmpty) {
  registry.Publish("events", Read({}), false);
  first->outcome();
  auto notice = std::make_shared<HeldWork>();
  registry.HoldLocalWrite("events", notice);
  registry.ReleaseLocalWrite("events", nullptr);
  ASSERT_TRUE(notice->completed);
  notice->outcome();
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(dispatcher.posted.empty());
}

// Listeners tell an unchanged document by its pointer: the feed hands out the one it parsed before while
// the stored text is the same, and a new one once it changed.
TEST(ListenerRegistryDocumentsTest, AnUnchangedDocumentKeepsItsParsedValue) {
  RecordingDispatcher dispatcher;
  ListenerRegistry registry{dispatcher, {}};
  std::vector<platform::QuerySnapshot> snapshots;
  auto subscription =
      registry.Add("events", [&](const platform::QuerySnapshot& snapshot) { snapshots.push_back(snapshot); });
  registry.Publish("events", Read({{"ev1", R"({"name": "A"})"}, {"ev2", R"({"name": "B"})"}}), false);
  dispatcher.begun.at(0)->outcome();
  registry.Publish("events", Read({{"ev1", R"({"name": "A"})"}, {"ev2", R"({"name": "C"})"}}), false);
  dispatcher.RunPosted();
  ASSERT_EQ(snapshots.size(), 2u);
  ASSERT_EQ(snapshots[1].documents.size(), 2u);
  EXPECT_EQ(snapshots[1].documents[0].SharedData(), snapshots[0].documents[0].SharedData());
  EXPECT_NE(snapshots[1].documents[1].SharedData(), snapshots[0].documents[1].SharedData());
  EXPECT_EQ(snapshots[1].documents[1].Data().at("name"), "C");
}

} // namespace
} // namespace velmora::cloud
