#pragma once

#include "support/QueueDispatcher.h"

#include "platform/DocumentDatabase.h"
#include "platform/cloud/DocumentDatabaseFactory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace velmora::testing {

// A database of one back end on a test dispatcher, with blocking helpers for the asynchronous calls.
template <class Backend> class DatabaseFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(backend_.Prepare());
    database_ = Open(backend_.Address());
  }

  std::unique_ptr<platform::DocumentDatabase> Open(const std::string& address) {
    return cloud::CreateDocumentDatabase(address, backend_.device.Path(), dispatcher_);
  }

  platform::WriteResult SetNow(const std::string& collection, const std::string& id,
                               const nlohmann::json& data) {
    std::optional<platform::WriteResult> result;
    database_->Set(collection, id, data, [&](platform::WriteResult r) { result = std::move(r); });
    EXPECT_TRUE(dispatcher_.RunUntil([&] { return result.has_value(); })) << "Set never completed";
    return result.value_or(platform::WriteResult{"no completion"});
  }

  platform::WriteResult UpdateNow(const std::string& collection, const std::string& id,
                                  const std::string& field, const nlohmann::json& value) {
    std::optional<platform::WriteResult> result;
    database_->Update(collection, id, field, value, [&](platform::WriteResult r) { result = std::move(r); });
    EXPECT_TRUE(dispatcher_.RunUntil([&] { return result.has_value(); })) << "Update never completed";
    return result.value_or(platform::WriteResult{"no completion"});
  }

  platform::GetResult GetNow(const std::string& collection, const std::string& id) {
    std::optional<platform::GetResult> result;
    database_->Get(collection, id, [&](platform::GetResult r) { result = std::move(r); });
    EXPECT_TRUE(dispatcher_.RunUntil([&] { return result.has_value(); })) << "Get never completed";
    return result.value_or(platform::GetResult{std::nullopt, "no completion"});
  }

  // Snapshots one live query received, in order.
  struct Received {
    std::vector<platform::QuerySnapshot> snapshots;
    platform::DocumentDatabase::SnapshotCallback Callback() {
      return [this](const platform::QuerySnapshot& snapshot) { snapshots.push_back(snapshot); };
    }
  };

  // Waits for a snapshot after the first `after` ones that satisfies the check.
  template <class Check> bool WaitForSnapshot(const Received& received, std::size_t after, Check check) {
    return dispatcher_.RunUntil([&] {
      for (std::size_t i = after; i < received.snapshots.size(); ++i) {
        if (check(received.snapshots[i])) {
          return true;
        }
      }
      return false;
    });
  }

  static nlohmann::json Content(const platform::QuerySnapshot& snapshot) {
    auto content = nlohmann::json::object();
    for (const auto& document : snapshot.documents) {
      content[document.Id()] = document.Data();
    }
    return content;
  }

  Backend backend_;
  QueueDispatcher dispatcher_;                           // outlives the database
  std::unique_ptr<platform::DocumentDatabase> database_; // destroyed first
};

} // namespace velmora::testing
