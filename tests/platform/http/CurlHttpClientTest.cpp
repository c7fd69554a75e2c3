#include "platform/http/CurlHttpClient.h"

#include "support/LoopbackServer.h"
#include "support/QueueDispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

namespace velmora::http {
namespace {

using namespace std::chrono_literals;
using platform::HttpMethod;
using platform::HttpRequest;
using platform::HttpResult;
using platform::HttpTransportStatus;
using testing::LoopbackServer;
using testing::QueueDispatcher;

HttpRequest Get(const std::string& url) {
  HttpRequest request;
  request.url = url;
  return request;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
  // Declared in this order so the client goes first: its shutdown posts into the dispatcher.
  QueueDispatcher dispatcher;
  LoopbackServer server;
  std::optional<CurlHttpClient> client{std::in_place, dispatcher};

  void StartServer() { ASSERT_TRUE(server.Start()); }

  // Sends asynchronously and drains the dispatcher on this thread until the completion ran.
  HttpResult SendAndDrain(HttpRequest request) {
    std::optional<HttpResult> outcome;
    client->Send(std::move(request), [&](const HttpResult& result) { outcome = result; });
    EXPECT_TRUE(dispatcher.RunUntil([&] { return outcome.has_value(); }));
    return outcome.value_or(HttpResult::Failure(HttpTransportStatus::Failed, "no completion"));
  }
};

TEST_F(CurlHttpClientTest, GetCarriesHeadersAndReturnsResponseHeadersAndBody) {
  server.Get("/figures", [](const httplib::Request&, httplib::Response& response) {
    response.set_header("X-Figure-Count", "2");
    response.set_content("[1,2]", "application/json");
  });
  StartServer();

  HttpRequest request = Get(server.BaseUrl() + "/figures?monument_type=figure");
  request.headers = {{"Accept", "application/json"}, {"X-Trace", "abc"}};
  const HttpResult result = SendAndDrain(request);

  ASSERT_TRUE(result.HasResponse()) << result.errorMessage;
  EXPECT_EQ(result.response.status, 200);
  EXPECT_EQ(result.response.body, "[1,2]");
  EXPECT_EQ(result.response.FindHeader("x-figure-count").value_or(""), "2");
  EXPECT_EQ(result.response.FindHeader("Content-Type").value_or(""), "application/json");
  EXPECT_FALSE(result.response.FindHeader("X-Missing").has_value());

  const auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].path, "/figures");
  EXPECT_EQ(seen[0].Header("Accept"), "application/json");
  EXPECT_EQ(seen[0].Header("X-Trace"), "abc");
  EXPECT_FALSE(seen[0].HasHeader("Authorization"));
}

TEST_F(CurlHttpClientTest, PostSendsBodyAndBasicAuthentication) {
  server.Post("/xapi/statements", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content("[\"id\"]", "application/json");
    response.status = request.body == "{\"a\":1}" ? 200 : 400;
  });
  StartServer();

  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = server.BaseUrl() + "/xapi/statements";
  request.headers = {{"Content-Type", "application/json"}};
  request.body = "{\"a\":1}";
  request.basicAuth = platform::HttpBasicAuth{"lrs-key", "s3cr:et"};
  const HttpResult result = client->SendBlocking(request);

  ASSERT_TRUE(result.HasResponse()) << result.errorMessage;
  EXPECT_EQ(result.response.status, 200);
  const auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].body, "{\"a\":1}");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(seen[0].Header("Authorization"), "Basic bHJzLWtleTpzM2NyOmV0"); // lrs-key:s3cr:et
  EXPECT_FALSE(seen[0].HasHeader("Expect"));
}

TEST_F(CurlHttpClientTest, ErrorStatusesAreResponsesNotTransportFailures) {
  server.Get("/status/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
    response.status = std::stoi(request.matches[1]);
    response.set_content("status body " + std::string(request.matches[1]), "text/plain");
  });
  StartServer();

  for (const int status : {401, 404, 500, 503}) {
    SCOPED_TRACE(status);
    const HttpResult async = SendAndDrain(Get(server.BaseUrl() + "/status/" + std::to_string(status)));
    const HttpResult blocking =
        client->SendBlocking(Get(server.BaseUrl() + "/status/" + std::to_string(status)));
    for (const HttpResult* result : {&async, &blocking}) {
      EXPECT_EQ(result->transport, HttpTransportStatus::Completed);
      EXPECT_EQ(result->response.status, status);
      EXPECT_EQ(result->response.body, "status body " + std::to_string(status));
      EXPECT_FALSE(result->IsSuccess());
    }
  }
  // A path without a route is the server's own 404, still a response.
  const HttpResult unrouted = client->SendBlocking(Get(server.BaseUrl() + "/nowhere"));
  EXPECT_EQ(unrouted.transport, HttpTransportStatus::Completed);
  EXPECT_EQ(unrouted.response.status, 404);
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsNoConnection) {
  StartServer();
  const std::string url = server.BaseUrl() + "/";
  server.Stop(); // the port is closed now

  const HttpResult async = SendAndDrain(Get(url));
  const HttpResult blocking = client->SendBlocking(Get(url));
  for (const HttpResult* result : {&async, &blocking}) {
    EXPECT_EQ(result->transport, HttpTransportStatus::NoConnection);
    EXPECT_FALSE(result->HasResponse());
    EXPECT_FALSE(result->errorMessage.empty());
  }
}

TEST_F(CurlHttpClientTest, SlowServerIsTimedOut) {
  server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
    server.WaitForRelease();
    response.set_content("late", "text/plain");
  });
  StartServer();

  HttpRequest request = Get(server.BaseUrl() + "/slow");
  request.timeout = 200ms;
  const HttpResult async = SendAndDrain(request);
  const HttpResult blocking = client->SendBlocking(request);
  for (const HttpResult* result : {&async, &blocking}) {
    EXPECT_EQ(result->transport, HttpTransportStatus::TimedOut);
    EXPECT_FALSE(result->HasResponse());
  }
}

TEST_F(CurlHttpClientTest, HttpsToAPlainServerIsTlsFailure) {
  server.Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("x", "text/plain");
  });
  StartServer();
  const HttpResult result = client->SendBlocking(Get(server.BaseUrl("https") + "/"));
  EXPECT_EQ(result.transport, HttpTransportStatus::TlsFailure) << result.errorMessage;
}

TEST_F(CurlHttpClientTest, SelfSignedCertificateIsRejected) {
  // The certificate comes from the openssl tool; without it there is nothing to verify against.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("velmora-tls-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                       "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder);
  const auto cert = (folder / "cert.pem").string();
  const auto key = (folder / "key.pem").string();
  const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                              "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                              key + "' -out '" + cert + "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << "openssl tool not available";
  }
  LoopbackServer tlsServer(std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()));
  tlsServer.Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("secret", "text/plain");
  });
  ASSERT_TRUE(tlsServer.Start());

  const HttpResult result = client->SendBlocking(Get(tlsServer.BaseUrl("https") + "/"));
  EXPECT_EQ(result.transport, HttpTransportStatus::TlsFailure) << result.errorMessage;
  EXPECT_TRUE(tlsServer.Requests().empty());
  tlsServer.Stop();
  std::filesystem::remove_all(folder);
}

TEST_F(CurlHttpClientTest, CompletionRunsOnlyWhenTheMainThreadDrains) {
  server.Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("ok", "text/plain");
  });
  StartServer();

  std::optional<std::thread::id> ranOn;
  client->Send(Get(server.BaseUrl() + "/"), [&](const HttpResult&) { ranOn = std::this_thread::get_id(); });
  ASSERT_TRUE(dispatcher.WaitForPosted(1));
  EXPECT_FALSE(ranOn.has_value()); // finished on the worker, but not yet handed to the main thread
  EXPECT_EQ(dispatcher.RunPending(), 1u);
  ASSERT_TRUE(ranOn.has_value());
  EXPECT_EQ(*ranOn, std::this_thread::get_id());
}

TEST_F(CurlHttpClientTest, RefusedRequestsNeverReachTheServer) {
  server.Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("ok", "text/plain");
  });
  StartServer();

  HttpRequest injected = Get(server.BaseUrl() + "/");
  injected.headers = {{"X-Name", "value\r\nX-Injected: 1"}};
  HttpRequest badName = Get(server.BaseUrl() + "/");
  badName.headers = {{"X-Bad:Name", "v"}};
  const HttpRequest otherScheme = Get("file:///etc/hostname");

  for (const HttpRequest* request :
       std::initializer_list<const HttpRequest*>{&injected, &badName, &otherScheme}) {
    const HttpResult async = SendAndDrain(*request);
    const HttpResult blocking = client->SendBlocking(*request);
    EXPECT_EQ(async.transport, HttpTransportStatus::Failed);
    EXPECT_EQ(blocking.transport, HttpTransportStatus::Failed);
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(CurlHttpClientTest, OversizedResponseFails) {
  server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(std::string(4096, 'x'), "text/plain");
  });
  StartServer();
  HttpRequest request = Get(server.BaseUrl() + "/big");
  request.maxResponseBytes = 1000;
  const HttpResult result = client->SendBlocking(request);
  EXPECT_EQ(result.transport, HttpTransportStatus::Failed);
  EXPECT_NE(result.errorMessage.find("1000"), std::string::npos);
}

TEST_F(CurlHttpClientTest, StopRequestCancelsABlockingSendPromptly) {
  server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
    server.WaitForRelease();
    response.set_content("late", "text/plain");
  });
  StartServer();

  std::stop_source stop;
  HttpRequest request = Get(server.BaseUrl() + "/slow");
  request.timeout = 20s;
  request.stopToken = stop.get_token();
  std::optional<HttpResult> outcome;
  std::thread worker([&] { outcome = client->SendBlocking(request); });
  while (server.Requests().empty()) {
    std::this_thread::sleep_for(5ms);
  }
  stop.request_stop();
  worker.join(); // returns long before the 20 s timeout or the server's release
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->transport, HttpTransportStatus::Cancelled);

  // A token stopped before sending cancels without any request.
  const std::size_t before = server.Requests().size();
  EXPECT_EQ(client->SendBlocking(request).transport, HttpTransportStatus::Cancelled);
  EXPECT_EQ(server.Requests().size(), before);
}

TEST_F(CurlHttpClientTest, DestructionCancelsInFlightAndQueuedRequests) {
  server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
    server.WaitForRelease();
    response.set_content("late", "text/plain");
  });
  StartServer();
  client.emplace(dispatcher, CurlHttpClientOptions{1, 8}); // one on the wire, the other queued

  std::vector<HttpTransportStatus> outcomes;
  for (int i = 0; i < 2; ++i) {
    HttpRequest request = Get(server.BaseUrl() + "/slow");
    request.timeout = 20s;
    client->Send(request, [&](const HttpResult& result) { outcomes.push_back(result.transport); });
  }
  while (server.Requests().empty()) {
    std::this_thread::sleep_for(5ms);
  }
  client.reset(); // must not wait for the server
  EXPECT_EQ(dispatcher.RunPending(), 2u);
  EXPECT_EQ(outcomes, (std::vector{HttpTransportStatus::Cancelled, HttpTransportStatus::Cancelled}));
}

TEST_F(CurlHttpClientTest, FullQueueRefusesFurtherRequests) {
  server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
    server.WaitForRelease();
    response.set_content("late", "text/plain");
  });
  StartServer();
  client.emplace(dispatcher, CurlHttpClientOptions{1, 1});

  std::vector<HttpTransportStatus> outcomes;
  const auto send = [&] {
    client->Send(Get(server.BaseUrl() + "/slow"),
                 [&](const HttpResult& result) { outcomes.push_back(result.transport); });
  };
  send();
  while (server.Requests().empty()) {
    std::this_thread::sleep_for(5ms);
  }
  send(); // waits in the queue
  send(); // refused at once
  ASSERT_TRUE(dispatcher.RunUntil([&] { return outcomes.size() == 1; }));
  EXPECT_EQ(outcomes[0], HttpTransportStatus::Failed);

  server.ReleaseWaiting();
  ASSERT_TRUE(dispatcher.RunUntil([&] { return outcomes.size() == 3; }));
  EXPECT_EQ(outcomes[1], HttpTransportStatus::Completed);
  EXPECT_EQ(outcomes[2], HttpTransportStatus::Completed);
}

} // namespace
} // namespace velmora::http
