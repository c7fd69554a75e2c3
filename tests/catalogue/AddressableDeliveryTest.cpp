// The download manager over the device's real content delivery, fetching the authored bundle of
// Monument07 from a loopback server: the happy path, and every kind of bad input ending the same way.

#include "support/WorldFixture.h"

#include "catalogue/AddressableManager.h"
#include "engine/SceneObject.h"
#include "platform/delivery/ContentServer.h"
#include "platform/delivery/DeliveryService.h"

#include <httplib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <unistd.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Monuments kSeven = Monuments::Monument07;

struct BadBundle {
  const char* name;
  std::function<void(const fs::path& bundle)> spoil; // spoils <served>/monument07/
  const char* reason;                                // a part of the logged reason
  bool answer500 = false;
  bool diskFull = false;
  const char* label = "monument07";
};

void PrintTo(const BadBundle& bad, std::ostream* out) { *out << bad.name; }

void Rewrite(const fs::path& file, const std::function<void(std::string&)>& change) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  change(bytes);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class AddressableDeliveryTest : public testing::WorldFixture {
protected:
  AddressableDeliveryTest() {
    std::string pattern = (fs::temp_directory_path() / "velmora-quickadd-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    served_ = root_ / "served";
    cache_ = root_ / "cache";
    fs::create_directories(served_);
    fs::copy(fs::path(VELMORA_CONTENT_DIR) / "bundles" / "monument07", served_ / "monument07");
  }
  ~AddressableDeliveryTest() override {
    // The service joins its workers before the world's dispatcher, which they post to, goes away.
    world->Services().contentDelivery.reset();
    world.reset();
    if (server_)
      server_->Stop();
    if (failing_) {
      failing_->stop();
      failingThread_.join();
    }
    std::error_code error;
    fs::remove_all(root_, error);
  }

  std::string ServeFiles() {
    server_ = std::make_unique<delivery::ContentServer>(served_);
    EXPECT_TRUE(server_->Start());
    return server_->BaseAddress();
  }
  std::string ServeErrors() {
    failing_ = std::make_unique<httplib::Server>();
    failing_->Get(".*", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
    const int port = failing_->bind_to_any_port("127.0.0.1");
    failingThread_ = std::thread([this] { failing_->listen_after_bind(); });
    return "http://127.0.0.1:" + std::to_string(port);
  }

  void StartManager(const std::string& base, delivery::WriteFunction write = {}) {
    delivery::DeliveryOptions options;
    options.baseAddress = base;
    options.cacheRoot = cache_;
    options.write = std::move(write);
    world->Services().contentDelivery =
        std::make_unique<delivery::DeliveryService>(options, world->Dispatcher());
    manager = &world->CreateObject("AddressableManager").AddComponent<AddressableManager>();
    manager->OnDownloadStateUpdate.Subscribe([this](Monuments, QuickAddState s) { states.push_back(s); });
    ASSERT_TRUE(StepUntil([this] { return manager->isAddressableInitialized; }));
  }
  // Steps frames (in wall time, the transfer runs on workers) until the condition holds.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      world->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool Downloads() {
    manager->GetAssetBundle(kSeven, "monument07");
    return StepUntil([this] { return !states.empty(); }) &&
           StepUntil([this] { return !manager->IsMonumentDownloading(kSeven); });
  }
  // Regular files in the cache: the verified bundles, and anything a failed transfer left behind.
  std::vector<std::string> CachedFiles() const {
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(cache_, error), end; !error && it != end; it.increment(error))
      if (it->is_regular_file())
        files.push_back(fs::relative(it->path(), cache_).generic_string());
    return files;
  }

  fs::path root_, served_, cache_;
  std::unique_ptr<delivery::ContentServer> server_;
  std::unique_ptr<httplib::Server> failing_;
  std::thread failingThread_;
  AddressableManager* manager = nullptr;
  std::vector<QuickAddState> states;
};

TEST_F(AddressableDeliveryTest, DownloadsOverHttpAndKeepsAnInstantiableTemplate) {
  StartManager(ServeFiles());
  ASSERT_TRUE(Downloads());
  ASSERT_TRUE(StepUntil([this] { return states.size() >= 2; }));
  EXPECT_THAT(states, ElementsAre(QuickAddState::ReadyToAdd, QuickAddState::ReadyToAdd));
  const engine::Template* loaded = manager->FindDownloadedTemplate(kSeven);
  ASSERT_NE(loaded, nullptr);
  engine::SceneObject* spawned = world->Instantiate(*loaded);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->Name(), "Monument07");
  EXPECT_EQ(manager->AudioDictionary.at(kSeven).name, "Monument07_Narration");
  EXPECT_TRUE(fs::is_regular_file(manager->AudioDictionary.at(kSeven).path));

  // Deleting removes the bundle from the device again.
  manager->DeleteAssetBundle(kSeven, "monument07");
  EXPECT_THAT(CachedFiles(), IsEmpty());
}

class BadBundleTest : public AddressableDeliveryTest, public ::testing::WithParamInterface<BadBundle> {};

TEST_P(BadBundleTest, EndsUndownloadedWithAClearLogLineAndNothingHalfWritten) {
  const BadBundle& bad = GetParam();
  if (bad.spoil)
    bad.spoil(served_ / "monument07");
  delivery::WriteFunction write;
  if (bad.diskFull)
    write = [](int, const void*, std::size_t) -> ssize_t {
      errno = ENOSPC;
      return -1;
    };
  StartManager(bad.answer500 ? ServeErrors() : ServeFiles(), write);
  manager->GetAssetBundle(kSeven, bad.label);
  ASSERT_TRUE(StepUntil([this] { return !states.empty(); }));
  world->StepFrames(2);
  EXPECT_THAT(states, ElementsAre(QuickAddState::Undownloaded));
  EXPECT_FALSE(manager->IsMonumentDownloading(kSeven));
  EXPECT_FALSE(manager->hasMonumentBeenDownloaded(kSeven));
  EXPECT_TRUE(log->Contains("Failed To load"));
  EXPECT_TRUE(log->Contains(bad.reason))
      << "no log line names the reason \"" << bad.reason << "\"" << [this] {
           std::string lines;
           for (const auto& line : log->Lines())
             lines += "\n  " + line.text;
           return lines;
         }();
  EXPECT_THAT(CachedFiles(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Bundles, BadBundleTest,
    ::testing::Values(BadBundle{"Truncated",
                                [](const fs::path& bundle) {
                                  Rewrite(bundle / "Monument07.gltf",
                                          [](std::string& bytes) { bytes.resize(bytes.size() / 2); });
                                },
                                "is incomplete"},
                      BadBundle{"HashMismatch",
                                [](const fs::path& bundle) {
                                  Rewrite(bundle / "Monument07.gltf",
                                          [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x20; });
                                },
                                "SHA-256"},
                      BadBundle{"PathOutsideTheLabel",
                                [](const fs::path& bundle) {
                                  Rewrite(bundle / "manifest.json", [](std::string& text) {
                                    text.replace(text.find("\"Monument07.gltf\""), 17,
                                                 "\"../Monument07.gltf\"");
                                  });
                                },
                                "not a safe relative path"},
                      BadBundle{"NotOnTheServer", {}, "404", false, false, "monument08"},
                      BadBundle{"ServerError", {}, "500", true},
                      BadBundle{"DiskFull", {}, "No space left on device", false, true}),
    [](const ::testing::TestParamInfo<BadBundle>& param) { return std::string(param.param.name); });

} // namespace
} // namespace velmora
