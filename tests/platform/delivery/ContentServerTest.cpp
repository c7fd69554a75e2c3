/*
 * Runs the content server on a small temporary tree and queries it over real HTTP on the loopback
 * address. The tree has files to be served, a hidden file inside the root and a file just outside
 * it; the latter two hold the same marker text, so a leak can be recognised in a response. The
 * last two tests also call the blocking ServeContent and judge it by its stop token, exit code and
 * log.
 */
#include "DeliveryFixtures.h"

#include "platform/delivery/ContentServer.h"
#include "support/RecordingLog.h"

#include <httplib.h>

#include <gmock/gmock.h>

#include <stop_token>
#include <thread>

namespace velmora::delivery {
namespace {

using namespace velmora::testing;

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class ContentServerTest : public ::testing::Test {
protected:
  // Must stay above root_, whose initialiser uses it: members are initialised in the order of
  // their declaration.
  TempFolder temp_;
  fs::path root_ = temp_.Path() / "bundles";
  void SetUp() override {
    WriteFileBytes(root_ / "monument07" / "manifest.json", R"({"label": "monument07"})");
    WriteFileBytes(root_ / "monument07" / "models" / "a.bin", PatternBytes(300 * 1024));
    WriteFileBytes(root_ / "monument07" / ".hidden", "secret");
    WriteFileBytes(temp_.Path() / "outside.txt", "secret");
  }
};

TEST_F(ContentServerTest, ServesFilesUnderItsRootAndNothingElse) {
  ContentServer server(root_);
  ASSERT_TRUE(server.Start());
  // Start was given no port, so the one actually bound has to be asked for.
  httplib::Client client("127.0.0.1", server.Port());

  const auto file = client.Get("/monument07/models/a.bin");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 200);
  EXPECT_EQ(file->body, PatternBytes(300 * 1024));
  EXPECT_EQ(client.Get("/monument07/manifest.json")->get_header_value("Content-Type"), "application/json");

  // The sequence %2e is an encoded dot, so the refusal must also hold after decoding. Folders get
  // 404 rather than a listing, and a doubled slash is refused although the file behind it exists.
  for (const char* path : {"/../outside.txt", "/%2e%2e/outside.txt", "/monument07/%2e%2e/%2e%2e/outside.txt",
                           "/monument07/.hidden", "/monument07", "/monument07/", "/", "/missing.bin",
                           "/monument07//models/a.bin"}) {
    const auto response = client.Get(path);
    ASSERT_TRUE(response) << path;
    EXPECT_EQ(response->status, 404) << path;
    EXPECT_THAT(response->body, ::testing::Not(HasSubstr("secret"))) << path;
  }
}

TEST_F(ContentServerTest, AThrottledServerPacesItsResponses) {
  // 300 KiB at 1 MiB/s takes at least a quarter of a second; unthrottled it is far quicker.
  ContentServer server(root_, ContentServerOptions{1024 * 1024});
  ASSERT_TRUE(server.Start());
  httplib::Client client("127.0.0.1", server.Port());
  // The clock starts once the server is up, so only the request is timed. 307,200 bytes at
  // 1,048,576 per second take about 293 ms, which leaves some room above the 250 ms bound.
  const auto start = std::chrono::steady_clock::now();
  const auto file = client.Get("/monument07/models/a.bin");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->body.size(), 300u * 1024);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
}

TEST_F(ContentServerTest, ServeContentRunsUntilStoppedAndRefusesAMissingFolder) {
  RecordingLog log;
  std::stop_source stop;
  int exitCode = -1;
  // Port 0 is not accepted by the command, but the function binds whatever it is given.
  std::thread serving([&] { exitCode = ServeContent(root_, 0, log, stop.get_token()); });
  // The first log line is the sign that the server is up; the loop gives it about one second, 200
  // rounds of 5 ms.
  for (int i = 0; i < 200 && log.Lines().empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_THAT(log.Lines().front().text,
              HasSubstr("Serving content from " + root_.string() + " at http://127.0.0.1:"));
  stop.request_stop();
  // exitCode is a plain int written by the other thread, so it may be read only after this join.
  serving.join();
  EXPECT_EQ(exitCode, 0);

  // No stop token is passed, so the call has to return by itself when the folder is missing.
  EXPECT_EQ(ServeContent(temp_.Path() / "nowhere", 0, log), 1);
  EXPECT_THAT(log.Lines().back().text, HasSubstr("does not exist"));
}

TEST_F(ContentServerTest, ASecondServerOnATakenPortIsRefused) {
  ContentServer first(root_);
  ASSERT_TRUE(first.Start());
  ContentServer second(root_);
  // The first server lives to the end of the test and so holds the port during both attempts.
  EXPECT_FALSE(second.Start(first.Port()));

  RecordingLog log;
  std::stop_source stopped; // a server that did start ends at once, with 0
  stopped.request_stop();
  EXPECT_EQ(ServeContent(root_, first.Port(), log, stopped.get_token()), 1);
  EXPECT_THAT(log.Lines().back().text, HasSubstr("already in use"));
}

} // namespace
} // namespace velmora::delivery
