/*
 * Sends the same transfers through two drivers, the client's blocking call and a session on the
 * calling thread, and checks what reaches the body sink and how each transfer ends. The fixture
 * registers its routes on a loopback server and starts it before a test body runs. Requests built
 * by Get borrow a sink owned by the test, and Send picks the driver from the test parameter. Tests
 * that interrupt a stalled transfer run Send on a second thread, wait until the server has seen
 * the request, act, and join before reading the outcome.
 */
#include "platform/http/CurlEasySession.h"
#include "platform/http/CurlHttpClient.h"

#include "support/LoopbackServer.h"
#include "support/QueueDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace velmora::http {
namespace {

using namespace std::chrono_literals;
using platform::HttpRequest;
using platform::HttpResult;
using platform::HttpTransportStatus;
using testing::LoopbackServer;
using testing::QueueDispatcher;

// Keeps what it is given; can be told to refuse further data or further progress.
class RecordingSink final : public platform::HttpBodySink {
public:
  bool Write(const char* data, std::size_t size) override {
    // Tests the size before adding, so a write is taken whole or not at all. With a limit of 1 the
    // first write passes (0 >= 1 is false) and the next is refused; the default npos is never
    // reached.
    if (body.size() >= refuseWritesFrom) {
      return false;
    }
    body.append(data, size);
    return true;
  }
  bool Progress(std::uint64_t received) override {
    progress.push_back(received);
    return !refuseProgress.load();
  }

  // Not locked: the transfer fills body and progress, and a test reads them only after Send has
  // returned or its thread was joined.
  std::string body;
  std::vector<std::uint64_t> progress;
  std::size_t refuseWritesFrom = std::string::npos;
  // Atomic because a test sets it from its own thread while the transfer is still polling
  // Progress.
  std::atomic<bool> refuseProgress = false;
};

// The client's worker thread and a session on the calling thread drive the same transfers.
enum class Driver { Client, Session };

class StreamedBodyTest : public ::testing::TestWithParam<Driver> {
protected:
  // Must be declared before the client, which is built from it. Members are destroyed in reverse
  // order, so the client goes before the server and the dispatcher.
  QueueDispatcher dispatcher;
  LoopbackServer server;
  CurlHttpClient client{dispatcher};
  CurlEasySession session;

  void SetUp() override {
    server.Get("/file", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(file, "application/octet-stream");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("no such file", "text/plain");
    });
    // Sends its headers, then no body until released (or long after any limit of these tests).
    server.Get("/stalls", [this](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("application/octet-stream",
                                            [this](std::size_t, httplib::DataSink& sink) {
                                              // Nothing is written before done(), so even a stall
                                              // that runs out gives an empty body. The 4 s bounds
                                              // in the tests stay well below these 10 s, which
                                              // tells an early end from a stall that simply
                                              // finished.
                                              server.WaitForRelease(10s);
                                              sink.done();
                                              return true;
                                            });
    });
    // A fatal failure in SetUp keeps the test body from running, so no test sends to a server that
    // did not start.
    ASSERT_TRUE(server.Start());
  }

  HttpRequest Get(const std::string& path, RecordingSink& sink) const {
    HttpRequest request;
    request.url = server.BaseUrl() + path;
    // Only the address is stored: the sink has to outlive the transfer.
    request.bodySink = &sink;
    return request;
  }
  // Takes the request by value, so a caller can send the same one again. No test here drains the
  // dispatcher, so a SendBlocking that waited for a posted task would hang.
  HttpResult Send(HttpRequest request) {
    return GetParam() == Driver::Client ? client.SendBlocking(std::move(request))
                                        : session.Send(std::move(request));
  }

  const std::string file = [] {
    std::string bytes(3u * 1024u * 1024u, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // The pattern repeats every 251 bytes, which is no divisor of the usual power-of-two chunk
      // sizes (16384 % 251 = 69), so a lost, doubled or swapped chunk changes the content and not
      // just the length.
      bytes[i] = static_cast<char>(i * 7 % 251);
    }
    return bytes;
  }();
};

TEST_P(StreamedBodyTest, ASuccessfulBodyStreamsToTheSinkPastTheResponseLimit) {
  RecordingSink sink;
  HttpRequest request = Get("/file", sink);
  request.maxResponseBytes = 1000; // bounds kept bodies only
  const HttpResult result = Send(request);

  ASSERT_TRUE(result.IsSuccess()) << result.errorMessage;
  EXPECT_TRUE(result.response.body.empty());
  // Compared inside EXPECT_TRUE so that a mismatch prints two sizes, not 3 MiB of bytes.
  EXPECT_TRUE(sink.body == file) << "received " << sink.body.size() << " of " << file.size() << " bytes";
  ASSERT_FALSE(sink.progress.empty());
  // Equal neighbours are fine: the same count may be reported twice, but it may never fall.
  EXPECT_TRUE(std::is_sorted(sink.progress.begin(), sink.progress.end()));
  EXPECT_LE(sink.progress.back(), file.size()) << "progress counts what reached the sink";
}

TEST_P(StreamedBodyTest, AnErrorStatusKeepsItsBodyOutOfTheSink) {
  RecordingSink sink;
  const HttpResult result = Send(Get("/missing", sink));
  ASSERT_TRUE(result.HasResponse()) << result.errorMessage;
  EXPECT_EQ(result.response.status, 404);
  EXPECT_EQ(result.response.body, "no such file");
  EXPECT_TRUE(sink.body.empty());

  // A long error page is cut, not turned into a transport failure that hides the status.
  RecordingSink cutSink;
  HttpRequest request = Get("/missing", cutSink);
  // Of the 12 bytes of the page the first 4 are kept.
  request.maxResponseBytes = 4;
  const HttpResult cut = Send(request);
  ASSERT_TRUE(cut.HasResponse()) << cut.errorMessage;
  EXPECT_EQ(cut.response.status, 404);
  EXPECT_EQ(cut.response.body, "no s");
  EXPECT_TRUE(cutSink.body.empty());
}

TEST_P(StreamedBodyTest, ASinkThatRefusesDataOrProgressCancels) {
  RecordingSink refusesData;
  // Lets the first write in and refuses the second, so the transfer is stopped midway with part of
  // the file received.
  refusesData.refuseWritesFrom = 1;
  const HttpResult stoppedWriting = Send(Get("/file", refusesData));
  EXPECT_EQ(stoppedWriting.transport, HttpTransportStatus::Cancelled) << stoppedWriting.errorMessage;
  EXPECT_LT(refusesData.body.size(), file.size());

  // During a stall no data comes, only progress calls: the refusal is seen there, long before release.
  RecordingSink refusesProgress;
  std::optional<HttpResult> outcome;
  const auto started = std::chrono::steady_clock::now();
  std::thread worker([&] { outcome = Send(Get("/stalls", refusesProgress)); });
  // Without this wait the refusal could be set before the request is out, and the test would not
  // cover a transfer that is already stalled.
  while (server.Requests().empty()) {
    std::this_thread::sleep_for(5ms);
  }
  refusesProgress.refuseProgress = true;
  worker.join();
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->transport, HttpTransportStatus::Cancelled);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

TEST_P(StreamedBodyTest, AStalledTransferTimesOutWithoutAnOverallLimit) {
  RecordingSink sink;
  HttpRequest request = Get("/stalls", sink);
  // Zero switches the overall limit off, leaving the 1 s stall limit to end the transfer before
  // the server's 10 s are over.
  request.timeout = 0ms;
  request.stallTimeout = 1s;
  const auto started = std::chrono::steady_clock::now();
  const HttpResult result = Send(request);
  EXPECT_EQ(result.transport, HttpTransportStatus::TimedOut) << result.errorMessage;
  EXPECT_TRUE(sink.body.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

TEST_P(StreamedBodyTest, AStopRequestCancelsPromptly) {
  RecordingSink sink;
  std::stop_source stop;
  HttpRequest request = Get("/stalls", sink);
  // Longer than the server's 10 s stall, so the overall limit cannot end the transfer before the
  // stop does.
  request.timeout = 20s;
  request.stopToken = stop.get_token();
  std::optional<HttpResult> outcome;
  std::thread worker([&] { outcome = Send(request); });
  while (server.Requests().empty()) {
    std::this_thread::sleep_for(5ms);
  }
  stop.request_stop();
  worker.join(); // long before the server's release
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->transport, HttpTransportStatus::Cancelled);

  // A token stopped before sending never reaches the server.
  const std::size_t before = server.Requests().size();
  // A stop source cannot be reset, so the copied request still carries a stopped token. The
  // unchanged request count shows that the cancel came before any traffic.
  EXPECT_EQ(Send(request).transport, HttpTransportStatus::Cancelled);
  EXPECT_EQ(server.Requests().size(), before);
}

// A stop asked for while data arrives: once the caller has the outcome it may free the sink, so nothing
// may be written into it afterwards.
TEST_P(StreamedBodyTest, NothingReachesTheSinkOnceTheStoppedOutcomeIsOut) {
  // Its first write asks for the stop and then lingers, which gives a driver time to report the
  // outcome too early. Any Write that begins after the outcome is out gets counted. The two
  // atomics are shared between threads; writes is touched only by Write.
  struct StoppingSink final : platform::HttpBodySink {
    std::stop_source stop;
    std::atomic<bool> outcomeOut = false;
    std::atomic<int> writesAfterOutcome = 0;
    int writes = 0;
    bool Write(const char*, std::size_t) override {
      if (outcomeOut) {
        ++writesAfterOutcome;
      }
      if (++writes == 1) {
        stop.request_stop();
        std::this_thread::sleep_for(200ms); // a slow consumer: the caller could act on the outcome now
      }
      return true;
    }
    bool Progress(std::uint64_t) override { return true; }
  } sink;
  HttpRequest request;
  request.url = server.BaseUrl() + "/file";
  request.bodySink = &sink;
  request.stopToken = sink.stop.get_token();
  std::optional<HttpResult> outcome;
  std::thread caller([&] {
    outcome = Send(request);
    // Set right after Send returns, the moment from which a caller may free its sink.
    sink.outcomeOut = true;
  });
  caller.join();
  // Outlasts the 200 ms pause inside Write, so a late write would still find the sink alive and be
  // counted.
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->transport, HttpTransportStatus::Cancelled);
  EXPECT_EQ(sink.writesAfterOutcome, 0);
}

// The generator puts the driver's name in place of an index, so a failure reads as .../Client or
// .../Session.
INSTANTIATE_TEST_SUITE_P(Drivers, StreamedBodyTest, ::testing::Values(Driver::Client, Driver::Session),
                         [](const auto& driver) {
                           return driver.param == Driver::Client ? "Client" : "Session";
                         });

} // namespace
} // namespace velmora::http
