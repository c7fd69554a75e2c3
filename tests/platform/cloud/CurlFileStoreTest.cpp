#include "support/QueueDispatcher.h"
#include "support/TempFolder.h"

#include "platform/cloud/CurlFileStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace velmora::cloud {
namespace {

using namespace velmora::testing;

using ::testing::HasSubstr;
using ::testing::Not;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A loopback HTTP server with one picture, and a store whose local bucket is a temporary folder.
class CurlFileStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    picture_ = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200000, '\x42');
    server_.Get("/bucket/hero.png", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(picture_, "image/png");
    });
    server_.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/bucket/hero.png");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::filesystem::create_directories(bucket_.Path() / "events");
    WriteFile(bucket_.Path() / "events" / "hero.png", picture_);
    store_ = std::make_unique<CurlFileStore>(dispatcher_, bucket_.Path());
  }

  void TearDown() override {
    store_.reset();
    server_.stop();
    if (thread_.joinable()) {
      thread_.join();
    }
  }

  platform::DownloadResult Download(const std::string& address, const std::filesystem::path& destination) {
    std::optional<platform::DownloadResult> result;
    store_->Download(address, destination, [&](platform::DownloadResult r) { result = std::move(r); });
    EXPECT_TRUE(dispatcher_.RunUntil([&] { return result.has_value(); }));
    return result.value_or(platform::DownloadResult{"no completion"});
  }

  std::string Http(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::filesystem::path Destination() const { return device_.Path() / "heroImg.png"; }

  std::string picture_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  TempFolder bucket_;
  TempFolder device_;
  QueueDispatcher dispatcher_;
  std::unique_ptr<CurlFileStore> store_;
};

TEST_F(CurlFileStoreTest, DownloadsIntoPlaceFromEachKindOfAddress) {
  const std::vector<std::string> addresses = {
      "file://" + (bucket_.Path() / "events" / "hero.png").string(),
      "file://" + (bucket_.Path() / "events" / ".." / "events" / "hero.png").string(),
      Http("/bucket/hero.png"),
      Http("/moved"),
  };
  for (const auto& address : addresses) {
    SCOPED_TRACE(address);
    std::filesystem::remove(Destination());
    auto result = Download(address, Destination());
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(ReadFile(Destination()), picture_);
    EXPECT_EQ(Entries(device_.Path()), std::vector<std::string>{"heroImg.png"}) << "no temporary file left";
  }
}

TEST_F(CurlFileStoreTest, FailuresLeaveNothingBehindAndKeepAnOlderFile) {
  TempFolder elsewhere;
  WriteFile(elsewhere.Path() / "secret.txt", "not in the bucket");
  std::filesystem::create_symlink(elsewhere.Path() / "secret.txt", bucket_.Path() / "events" / "link.png");
  struct Case {
    std::string address;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {Http("/bucket/missing.png?token=abc123"), "404"},
      {"http://127.0.0.1:1/hero.png", "Could"},
      {"file://" + (bucket_.Path() / "events" / "missing.png").string(), "No such file"},
      {"file://" + (elsewhere.Path() / "secret.txt").string(), "outside the local file store"},
      {"file://" + (bucket_.Path() / ".." / elsewhere.Path().filename() / "secret.txt").string(),
       "outside the local file store"},
      {"file://" + (bucket_.Path() / "events" / "link.png").string(), "outside the local file store"},
      {"ftp://127.0.0.1/hero.png", "unsupported address"},
  };
  for (const bool older : {false, true}) {
    for (const auto& [address, reason] : cases) {
      SCOPED_TRACE(address + (older ? " over an older file" : ""));
      std::filesystem::remove(Destination());
      if (older) {
        WriteFile(Destination(), "older");
      }
      auto result = Download(address, Destination());
      EXPECT_FALSE(result.Ok());
      EXPECT_FALSE(result.cancelled);
      EXPECT_THAT(result.error, HasSubstr(reason));
      EXPECT_THAT(result.error, Not(HasSubstr("abc123"))) << "tokens stay out of messages";
      if (older) {
        EXPECT_EQ(Entries(device_.Path()), std::vector<std::string>{"heroImg.png"});
        EXPECT_EQ(ReadFile(Destination()), "older");
      } else {
        EXPECT_TRUE(Entries(device_.Path()).empty());
      }
    }
  }
}

TEST_F(CurlFileStoreTest, LocalAddressesNeedALocalBucket) {
  store_ = std::make_unique<CurlFileStore>(dispatcher_, std::filesystem::path());
  auto result = Download("file://" + (bucket_.Path() / "events" / "hero.png").string(), Destination());
  EXPECT_THAT(result.error, HasSubstr("not enabled"));
  EXPECT_TRUE(Entries(device_.Path()).empty());
}

TEST_F(CurlFileStoreTest, StoredNamesAreReadFromUnderTheBaseAddress) {
  TempFolder elsewhere;
  WriteFile(elsewhere.Path() / "secret.txt", "not in the bucket");
  const std::string localBase = "file://" + bucket_.Path().string();
  struct Case {
    std::string base;
    std::string name;
    std::string reason; // empty: the picture arrives
  };
  const std::vector<Case> cases = {
      {localBase, "events/hero.png", ""},
      {localBase + "/", "/events/hero.png", ""},
      {Http("/bucket"), "hero.png", ""},
      {Http("/bucket/"), "hero.png", ""},
      {localBase, "events/missing.png", "No such file"},
      {localBase, "../" + elsewhere.Path().filename().string() + "/secret.txt",
       "outside the local file store"},
      {Http("/bucket"), "missing.png", "404"},
      {"", "events/hero.png", "base address"},
  };
  for (const auto& [base, name, reason] : cases) {
    SCOPED_TRACE(base + " + " + name);
    store_ = std::make_unique<CurlFileStore>(
        dispatcher_, CurlFileStore::LocalRootFor(base, std::filesystem::path()), base);
    std::filesystem::remove(Destination());
    auto result = Download(name, Destination());
    if (reason.empty()) {
      ASSERT_TRUE(result.Ok()) << result.error;
      EXPECT_EQ(ReadFile(Destination()), picture_);
    } else {
      EXPECT_THAT(result.error, HasSubstr(reason));
      EXPECT_TRUE(Entries(device_.Path()).empty());
    }
  }
  // A remote bucket leaves file:// to the folder given instead.
  EXPECT_EQ(CurlFileStore::LocalRootFor(Http("/bucket"), "/device/filestore"), "/device/filestore");
  EXPECT_EQ(CurlFileStore::LocalRootFor(localBase, "/device/filestore"), bucket_.Path());
}

TEST_F(CurlFileStoreTest, MissingDestinationFolderIsAnError) {
  auto result = Download(Http("/bucket/hero.png"), device_.Path() / "absent" / "heroImg.png");
  EXPECT_THAT(result.error, HasSubstr("cannot write next to"));
  EXPECT_TRUE(Entries(device_.Path()).empty());
}

} // namespace
} // namespace velmora::cloud
