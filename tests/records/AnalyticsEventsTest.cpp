/*
 * Runs the file-backed and the HTTP-backed event loggers against real files in a throwaway folder,
 * the latter also against a collector on loopback. Events logged over HTTP wait in queue.jsonl
 * until the collector accepts or permanently refuses them, so a second service on the same folder
 * plays the next launch. Sending happens in the background, so the tests poll with WaitFor, and
 * they steer the outcome by switching the collector's status and the network's reachability.
 */
#include "platform/Network.h"
#include "platform/analytics/AnalyticsRecord.h"
#include "platform/analytics/FileAnalyticsEvents.h"
#include "platform/analytics/HttpAnalyticsEvents.h"
#include "platform/http/CurlHttpClient.h"
#include "support/LoopbackServer.h"
#include "support/QueueDispatcher.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace velmora {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackServer;
using testing::QueueDispatcher;
using Names = std::vector<std::string>;

const auto At = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{10};

// The flag is atomic so that a test can flip it while a service reads it from another thread.
class SwitchableNetwork final : public platform::Network {
public:
  bool IsReachable() const override { return reachable.load(); }
  std::atomic<bool> reachable{true};
};

// A throwaway folder for the files the services keep.
class TempFolder {
public:
  TempFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running at once, the counter separates folders
    // within one process. Clearing the path first removes leftovers from an earlier process that
    // had the same id.
    path_ = std::filesystem::temp_directory_path() /
            ("velmora-analytics-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

private:
  std::filesystem::path path_;
};

// A missing file gives an empty list, just as an empty one does. A last line without a newline is
// still returned.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Lines that do not parse are skipped, so an empty result means no readable record, not
// necessarily an empty file.
Names NamesInFile(const std::filesystem::path& file) {
  Names names;
  for (const auto& line : Lines(file))
    if (auto record = analytics::ParseJsonLine(line))
      names.push_back(record->name);
  return names;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

TEST(FileAnalyticsEventsTest, AppendsOneLinePerEventWithItsUtcTime) {
  TempFolder folder;
  const auto file = folder.Path() / "analytics.jsonl";
  {
    analytics::FileAnalyticsEvents events(file);
    events.LogEvent("app_start", At + 1500ms);
    events.LogEvent("user_place_monument_Monument07", At + 61s);
  }
  analytics::FileAnalyticsEvents later(file); // a later launch adds to the same file
  // This service is still alive when the file is read below, so the line has to be on disk once
  // LogEvent returns, not only after destruction.
  later.LogEvent("share_photo", At + 24h);
  EXPECT_EQ(Lines(file), (std::vector<std::string>{
                             R"({"name":"app_start","time":"2026-12-23T10:00:01.500Z"})",
                             R"({"name":"user_place_monument_Monument07","time":"2026-12-23T10:01:01.000Z"})",
                             R"({"name":"share_photo","time":"2026-12-24T10:00:00.000Z"})"}));
}

// The collector on loopback: it records every batch it accepts; `status` decides its answer.
class HttpAnalyticsEventsTest : public ::testing::Test {
protected:
  void SetUp() override {
    server.Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
      // Read once, so that the answer sent and the decision to record agree even if a test changes
      // the status meanwhile. Refused batches show up in server.Requests() but not in batches.
      const int answer = status.load();
      response.status = answer;
      if (answer >= 200 && answer < 300) {
        std::lock_guard lock(mutex);
        Names batch;
        const auto body = nlohmann::json::parse(request.body);
        for (const auto& event : body.at("events"))
          batch.push_back(event.at("name").get<std::string>());
        batches.push_back(batch);
      }
    });
    ASSERT_TRUE(server.Start());
  }

  // Each call uses the same queue file, so a service made after another was destroyed starts with
  // whatever that one left behind.
  std::unique_ptr<analytics::HttpAnalyticsEvents> MakeService(std::size_t batchSize = 3) {
    analytics::HttpAnalyticsOptions options;
    options.url = server.BaseUrl() + "/collect";
    options.queueFile = folder.Path() / "queue.jsonl";
    options.batchSize = batchSize;
    options.maxBatch = batchSize; // batches are exactly this long, however fast events come
    options.flushInterval = 60s;  // only full batches and flushes go out in these tests
    options.retryDelay = 20ms;
    options.requestTimeout = 2000ms;
    options.shutdownTimeout = 1000ms;
    return std::make_unique<analytics::HttpAnalyticsEvents>(client, options, &network);
  }
  void Log(analytics::HttpAnalyticsEvents& service, const Names& names) {
    // The events share one timestamp, so the order the tests expect can only come from the order
    // of logging.
    for (const auto& name : names)
      service.LogEvent(name, At);
  }
  std::vector<Names> Batches() {
    std::lock_guard lock(mutex);
    return batches;
  }
  // Counts events, not batches. Batches() takes the mutex itself, so locking it here as well would
  // deadlock.
  std::size_t Accepted() {
    std::size_t count = 0;
    for (const auto& batch : Batches())
      count += batch.size();
    return count;
  }

  TempFolder folder;
  SwitchableNetwork network;
  QueueDispatcher dispatcher;
  http::CurlHttpClient client{dispatcher};
  std::atomic<int> status{200};
  std::mutex mutex;
  std::vector<Names> batches;
  LoopbackServer server; // last: it stops before the state its handler uses
};

TEST_F(HttpAnalyticsEventsTest, SendsFullBatchesInOrderAndTheRestOnFlush) {
  auto service = MakeService(3);
  Log(*service, {"a1", "a2", "a3", "a4", "a5", "a6", "a7"});
  ASSERT_TRUE(WaitFor([&] { return Accepted() == 6; }));
  std::this_thread::sleep_for(100ms); // a short batch must not go out on its own
  EXPECT_EQ(Batches(), (std::vector<Names>{{"a1", "a2", "a3"}, {"a4", "a5", "a6"}}));
  // The collector records a batch before its answer reaches the service, so the pending count may
  // lag behind Accepted(). Of seven events, two batches of three are gone and one remains.
  EXPECT_TRUE(WaitFor([&] { return service->Pending() == 1; }));
  EXPECT_EQ(NamesInFile(folder.Path() / "queue.jsonl"), Names{"a7"});

  service->Flush();
  ASSERT_TRUE(WaitFor([&] { return Accepted() == 7; }));
  EXPECT_EQ(Batches().back(), Names{"a7"});
  EXPECT_TRUE(WaitFor([&] { return NamesInFile(folder.Path() / "queue.jsonl").empty(); }));

  const auto request = server.Requests().front();
  EXPECT_EQ(request.Header("Content-Type"), "application/json");
  const auto first = nlohmann::json::parse(request.body)["events"][0];
  EXPECT_EQ(first, nlohmann::json({{"name", "a1"}, {"time", "2026-12-23T10:00:00.000Z"}}));
}

TEST_F(HttpAnalyticsEventsTest, OfflineEventsStayOnDiskThroughQuitAndGoOutAtTheNextLaunch) {
  network.reachable = false;
  {
    auto service = MakeService(2);
    Log(*service, {"b1", "b2", "b3"});
    service->Flush();
    // Gives a batch sent despite the missing network time to reach the collector, where the
    // request check below would catch it.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(service->Pending(), 3u);
  } // quit while offline
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_EQ(NamesInFile(folder.Path() / "queue.jsonl"), (Names{"b1", "b2", "b3"}));

  network.reachable = true;
  auto next = MakeService(2);
  // Three events with a batch size of 2 leave b3 short of a full batch. It still arrives without a
  // Flush, well within the 60 s interval.
  ASSERT_TRUE(WaitFor([&] { return Accepted() == 3; })) << "kept events are overdue and go out at once";
  // Joined into one list because only the order matters here, not how the events were split into
  // batches.
  Names sent;
  for (const auto& batch : Batches())
    sent.insert(sent.end(), batch.begin(), batch.end());
  EXPECT_EQ(sent, (Names{"b1", "b2", "b3"}));
  EXPECT_TRUE(WaitFor([&] { return NamesInFile(folder.Path() / "queue.jsonl").empty(); }));
}

TEST_F(HttpAnalyticsEventsTest, ServerErrorsAreRetriedAndTheLastAttemptRunsAtQuit) {
  status = 503;
  {
    auto service = MakeService(2);
    Log(*service, {"c1", "c2"});
    // A second request proves a retry, since both events fit in one batch. After a 503 they must
    // still be pending.
    ASSERT_TRUE(WaitFor([&] { return server.Requests().size() >= 2; })) << "retried after the delay";
    EXPECT_EQ(service->Pending(), 2u);
    status = 200;
    Log(*service, {"c3"});
    // The collector saw the batch before the service had its answer: wait for both.
    ASSERT_TRUE(WaitFor([&] { return Accepted() == 2 && service->Pending() == 1; }));
  } // c3 is no full batch: quitting sends it
  // Checked without waiting: the destructor must have sent c3 and emptied the queue before it
  // returned.
  EXPECT_EQ(Accepted(), 3u);
  EXPECT_EQ(Batches().back(), Names{"c3"});
  EXPECT_TRUE(NamesInFile(folder.Path() / "queue.jsonl").empty());
}

TEST_F(HttpAnalyticsEventsTest, APermanentRefusalDropsTheBatchInsteadOfBlockingTheQueue) {
  status = 400;
  auto service = MakeService(2);
  Log(*service, {"d1", "d2"});
  // The status stays 400 until the count is zero, so the events can only have left by being
  // dropped. A 503 would have kept them.
  ASSERT_TRUE(WaitFor([&] { return service->Pending() == 0; }));
  status = 200;
  Log(*service, {"d3", "d4"});
  ASSERT_TRUE(WaitFor([&] { return Accepted() == 2; }));
  EXPECT_EQ(Batches(), (std::vector<Names>{{"d3", "d4"}}));
}

TEST_F(HttpAnalyticsEventsTest, ATornLineLeftByACrashIsDroppedAndTheRestSent) {
  {
    // The scope closes the stream, so the complete content is on disk before the service opens it.
    // The last record has neither an end nor a newline.
    std::ofstream queue(folder.Path() / "queue.jsonl", std::ios::binary);
    queue << R"({"name":"e1","time":"2026-12-23T10:00:00.000Z"})"
          << "\n"
          << R"({"name":"e2","time":"2026-12-23T10:00:00.000Z"})"
          << "\n"
          << R"({"name":"e3","ti)";
  }
  auto service = MakeService(10);
  ASSERT_TRUE(WaitFor([&] { return Accepted() == 2; }));
  Log(*service, {"e4"}); // starts on a clean line, not glued to the torn one
  service->Flush();
  ASSERT_TRUE(WaitFor([&] { return Accepted() == 3; }));
  Names sent;
  for (const auto& batch : Batches())
    sent.insert(sent.end(), batch.begin(), batch.end());
  EXPECT_EQ(sent, (Names{"e1", "e2", "e4"}));
}

} // namespace
} // namespace velmora
