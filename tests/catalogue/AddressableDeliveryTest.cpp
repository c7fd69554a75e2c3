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

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>
#include <unistd.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The monument used for each download here, even where a different label is requested for it.
constexpr Monuments kSeven = Monuments::Monument07;

// One way for a download to go wrong and the text its log line must contain. An empty `spoil`
// leaves the served files as they are, and the fault then comes from the server, the disk or the
// label.
struct BadBundle {
  const char* name;
  std::function<void(const fs::path& bundle)> spoil; // spoils <served>/monument07/
  const char* reason;                                // a part of the logged reason
  // Replaces the file server with one that answers every GET with status 500.
  bool answer500 = false;
  // Makes each write to the cache fail as on a full disk.
  bool diskFull = false;
  // The label to request. Only monument07 is copied to the served folder, so any other label is
  // not found there.
  const char* label = "monument07";
};

// googletest finds this overload through the argument's namespace and prints the case's name
// instead of the struct's raw bytes.
void PrintTo(const BadBundle& bad, std::ostream* out) { *out << bad.name; }

// Reads the whole file, lets `change` edit the bytes in memory and writes them back. The inner
// block closes the reader before the file is opened again for writing, and the temporary writer is
// closed, so flushed, before the function returns.
void Rewrite(const fs::path& file, const std::function<void(std::string&)>& change) {
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  change(bytes);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The file's bytes unchanged; a file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Gives each test its own temporary folder with a served copy of the bundle and an empty place for
// the cache, a loopback server of the chosen kind, and a manager whose state updates are recorded
// in order.
class AddressableDeliveryTest : public testing::WorldFixture {
protected:
  AddressableDeliveryTest() {
    std::string pattern = (fs::temp_directory_path() / "velmora-quickadd-XXXXXX").string();
    // mkdtemp replaces the X's in place, which is why the pattern is a mutable string.
    root_ = ::mkdtemp(pattern.data());
    served_ = root_ / "served";
    cache_ = root_ / "cache";
    fs::create_directories(served_);
    // A copy, so that spoiling a bundle never touches the authored content. Without the recursive
    // option, fs::copy takes only the files directly inside the folder.
    fs::copy(fs::path(VELMORA_CONTENT_DIR) / "bundles" / "monument07", served_ / "monument07");
  }
  ~AddressableDeliveryTest() override {
    // The service joins its workers before the world's dispatcher, which they post to, goes away.
    world->Services().contentDelivery.reset();
    // Done here rather than left to the base class: the manager's subscription writes to `states`,
    // which is destroyed as soon as this body ends.
    world.reset();
    if (server_)
      server_->Stop();
    // Must come before stopping the server: a stalled response may still be waiting on this
    // promise, and the join below would wait along with it for up to 30 s.
    release_.set_value();
    if (failing_) {
      failing_->stop();
      // stop() makes the listening call return, so the join can finish. Destroying a thread that
      // is still joinable would terminate the process.
      failingThread_.join();
    }
    // The overload with an error code does not throw, which matters inside a destructor.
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
    // Binding before the thread starts makes the free port known in time to return the address.
    const int port = failing_->bind_to_any_port("127.0.0.1");
    failingThread_ = std::thread([this] { failing_->listen_after_bind(); });
    return "http://127.0.0.1:" + std::to_string(port);
  }
  // Serves the bundle's files, but sends only the first half of `stalledFile` and then nothing more
  // until the fixture ends (the connection stays open, as a server that hangs leaves it).
  std::string ServeStallingPartWay(const std::string& stalledFile) {
    failing_ = std::make_unique<httplib::Server>();
    failing_->Get(R"(/monument07/(.+))",
                  [this, stalledFile](const httplib::Request& request, httplib::Response& response) {
                    // The first group of the route's pattern, the file name after /monument07/.
                    const std::string name = request.matches[1];
                    const fs::path file = served_ / "monument07" / name;
                    if (!fs::is_regular_file(file)) {
                      response.status = 404;
                      return;
                    }
                    // Shared, because the content provider runs after this handler has returned
                    // and still needs the bytes.
                    auto bytes = std::make_shared<std::string>(Slurp(file));
                    if (name != stalledFile) {
                      response.set_content(*bytes, "application/octet-stream");
                      return;
                    }
                    // Each stalled response captures its own copy of the future, as several
                    // threads should not wait through one shared_future object.
                    std::shared_future<void> released = released_;
                    response.set_content_provider(
                        bytes->size(), "application/octet-stream",
                        [this, bytes, released](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                          // For a file of 1000 bytes the first call sends bytes 0 to 499; the next
                          // arrives with offset 500 and stalls. The response has announced the
                          // full 1000, so the client goes on expecting the rest.
                          const std::size_t half = bytes->size() / 2;
                          if (offset < half)
                            return sink.write(bytes->data() + offset, half - offset);
                          // Written on a server thread and read by the test, hence atomic. A value
                          // above zero shows that data had gone out before the stall.
                          stalledAfterBytes_ = offset;
                          released.wait_for(std::chrono::seconds(30));
                          // Reached once the fixture releases the wait or 30 s pass; false ends
                          // the response unfinished.
                          return false;
                        });
                  });
    const int port = failing_->bind_to_any_port("127.0.0.1");
    failingThread_ = std::thread([this] { failing_->listen_after_bind(); });
    return "http://127.0.0.1:" + std::to_string(port);
  }

  // The device's delivery service over `base`; the manager looks it up for every download.
  void UseDelivery(const std::string& base, delivery::WriteFunction write = {},
                   std::chrono::milliseconds stallTimeout = std::chrono::seconds(60)) {
    delivery::DeliveryOptions options;
    options.baseAddress = base;
    options.cacheRoot = cache_;
    // Empty except in the disk-full case, which passes a function that fails.
    options.write = std::move(write);
    options.stallTimeout = stallTimeout;
    // The new service is built before the assignment destroys the old one, so both exist briefly
    // over the same cache folder. Call this only when no transfer is running.
    world->Services().contentDelivery =
        std::make_unique<delivery::DeliveryService>(options, world->Dispatcher());
  }
  void StartManager(const std::string& base, delivery::WriteFunction write = {},
                    std::chrono::milliseconds stallTimeout = std::chrono::seconds(60)) {
    // The service has to be in place before the manager is created, since the manager starts up in
    // the frames stepped below.
    UseDelivery(base, std::move(write), stallTimeout);
    manager = &world->CreateObject("AddressableManager").AddComponent<AddressableManager>();
    // Subscribed before the first step, so that no update is missed. The monument is ignored, as
    // the tests download just one.
    manager->OnDownloadStateUpdate.Subscribe([this](Monuments, QuickAddState s) { states.push_back(s); });
    ASSERT_TRUE(StepUntil([this] { return manager->isAddressableInitialized; }));
  }
  // Steps frames (in wall time, the transfer runs on workers) until the condition holds.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before the first step, so one that already holds costs no frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      world->Step();
      // Simulated frames run faster than real time; the pause leaves the workers time to move data
      // between them.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Waits for a first state update and then for the downloading flag to clear. With the second
  // wait alone, a flag not yet raised would look like a finished download. True means only that
  // the download ended, in success or failure; callers check `states` for which.
  bool Downloads() {
    manager->GetAssetBundle(kSeven, "monument07");
    return StepUntil([this] { return !states.empty(); }) &&
           StepUntil([this] { return !manager->IsMonumentDownloading(kSeven); });
  }
  // Regular files in the cache: the verified bundles, and anything a failed transfer left behind.
  std::vector<std::string> CachedFiles() const {
    std::vector<std::string> files;
    std::error_code error;
    // With the error code, a cache folder that was never created yields an empty list instead of
    // an exception.
    for (fs::recursive_directory_iterator it(cache_, error), end; !error && it != end; it.increment(error))
      if (it->is_regular_file())
        files.push_back(fs::relative(it->path(), cache_).generic_string());
    return files;
  }

  fs::path root_, served_, cache_;
  std::unique_ptr<delivery::ContentServer> server_;
  std::unique_ptr<httplib::Server> failing_;
  std::thread failingThread_;
  std::promise<void> release_;
  // Initialised from release_, so it must stay declared after it.
  std::shared_future<void> released_ = release_.get_future().share();
  std::atomic<std::size_t> stalledAfterBytes_ = 0;
  // Owned by the world; not valid once the world is reset.
  AddressableManager* manager = nullptr;
  std::vector<QuickAddState> states;
};

TEST_F(AddressableDeliveryTest, DownloadsOverHttpAndKeepsAnInstantiableTemplate) {
  StartManager(ServeFiles());
  ASSERT_TRUE(Downloads());
  // A successful download reports ReadyToAdd twice, and Downloads() may return after the first, so
  // the second is waited for separately.
  ASSERT_TRUE(StepUntil([this] { return states.size() >= 2; }));
  EXPECT_THAT(states, ElementsAre(QuickAddState::ReadyToAdd, QuickAddState::ReadyToAdd));
  const engine::Template* loaded = manager->FindDownloadedTemplate(kSeven);
  ASSERT_NE(loaded, nullptr);
  engine::SceneObject* spawned = world->Instantiate(*loaded);
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->Name(), "Monument07");
  EXPECT_EQ(manager->AudioDictionary.at(kSeven).name, "Monument07_Narration");
  // The narration is used from a file on disk, so its path must exist as long as the bundle is
  // kept.
  EXPECT_TRUE(fs::is_regular_file(manager->AudioDictionary.at(kSeven).path));

  // Deleting removes the bundle from the device again.
  manager->DeleteAssetBundle(kSeven, "monument07");
  EXPECT_THAT(CachedFiles(), IsEmpty());
}

TEST_F(AddressableDeliveryTest, AServerThatStopsSendingMidBundleEndsUndownloadedAtTheStallLimit) {
  // The stall limit is a second; the server would hold the connection for 30 and StepUntil gives up
  // after 20, so only the limit can end this transfer in time.
  StartManager(ServeStallingPartWay("Monument07.gltf"), {}, std::chrono::seconds(1));
  manager->GetAssetBundle(kSeven, "monument07");
  ASSERT_TRUE(StepUntil([this] { return !states.empty(); })) << "the stalled transfer never ended";
  // Two more frames give a surplus update the chance to arrive, so the match below really means a
  // single one.
  world->StepFrames(2);

  // Rules out a transfer that failed before any data came, which would also end as Undownloaded.
  EXPECT_GT(stalledAfterBytes_.load(), 0u) << "the server did not stall part-way through the file";
  EXPECT_THAT(states, ElementsAre(QuickAddState::Undownloaded));
  EXPECT_FALSE(manager->IsMonumentDownloading(kSeven));
  EXPECT_FALSE(manager->hasMonumentBeenDownloaded(kSeven));
  EXPECT_EQ(manager->FindDownloadedTemplate(kSeven), nullptr);
  EXPECT_TRUE(log->Contains("Failed To load"));
  EXPECT_TRUE(log->Contains("Transfer of http://127.0.0.1"))
      << "the reason logged is not the stalled transfer";
  EXPECT_THAT(CachedFiles(), IsEmpty());

  // A later download from a server that answers fully replaces nothing half-written and succeeds.
  states.clear();
  // The same manager goes on with the new service, because it looks the service up for every
  // download.
  UseDelivery(ServeFiles(), {}, std::chrono::seconds(1));
  ASSERT_TRUE(Downloads());
  ASSERT_TRUE(StepUntil([this] { return states.size() >= 2; }));
  EXPECT_THAT(states, ElementsAre(QuickAddState::ReadyToAdd, QuickAddState::ReadyToAdd));
  EXPECT_TRUE(manager->hasMonumentBeenDownloaded(kSeven));
  EXPECT_NE(manager->FindDownloadedTemplate(kSeven), nullptr);
  // Comparing all bytes shows that the cached file is complete and not joined to the half received
  // before.
  EXPECT_EQ(Slurp(cache_ / "monument07" / "Monument07.gltf"),
            Slurp(served_ / "monument07" / "Monument07.gltf"));
}

// The delivery fixture plus one BadBundle row as the parameter; the test below runs once for each
// row.
class BadBundleTest : public AddressableDeliveryTest, public ::testing::WithParamInterface<BadBundle> {};

TEST_P(BadBundleTest, EndsUndownloadedWithAClearLogLineAndNothingHalfWritten) {
  const BadBundle& bad = GetParam();
  // Applied to the served copy before the server starts and anything is requested.
  if (bad.spoil)
    bad.spoil(served_ / "monument07");
  delivery::WriteFunction write;
  if (bad.diskFull)
    write = [](int, const void*, std::size_t) -> ssize_t {
      // The way POSIX write reports a full disk: -1 with errno set, from which the logged reason
      // is taken.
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
  // The streamed part runs only on failure and then lists the whole log, so the reason actually
  // given can be read from the test output.
  EXPECT_TRUE(log->Contains(bad.reason))
      << "no log line names the reason \"" << bad.reason << "\"" << [this] {
           std::string lines;
           for (const auto& line : log->Lines())
             lines += "\n  " + line.text;
           return lines;
         }();
  // Holds for each row, including those where part of the bundle had already arrived before the
  // fault.
  EXPECT_THAT(CachedFiles(), IsEmpty());
}

// The last argument names each test after its row, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Bundles, BadBundleTest,
    ::testing::Values(BadBundle{"Truncated",
                                [](const fs::path& bundle) {
                                  // Cuts the file to half its length and leaves manifest.json as
                                  // it was.
                                  Rewrite(bundle / "Monument07.gltf",
                                          [](std::string& bytes) { bytes.resize(bytes.size() / 2); });
                                },
                                "is incomplete"},
                      BadBundle{"HashMismatch",
                                [](const fs::path& bundle) {
                                  // Flips one bit in the middle byte. The length stays the same,
                                  // so only the hash can show the difference.
                                  Rewrite(bundle / "Monument07.gltf",
                                          [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x20; });
                                },
                                "SHA-256"},
                      BadBundle{"PathOutsideTheLabel",
                                [](const fs::path& bundle) {
                                  Rewrite(bundle / "manifest.json", [](std::string& text) {
                                    // 17 is the length of the quoted name, 15 characters and two
                                    // quotes. The replacement points one folder above the label's
                                    // own.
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
