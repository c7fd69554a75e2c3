/*
 * Runs the delivery service end to end: a bundle is written under bundles_, a service is started
 * on a chosen transport or address, and the result in cache_ is compared with what was written.
 * Download gives back a record of the result and the progress reports, while StartDownload leaves
 * it to the test to run the dispatcher until the result arrives. The parameterised tests cover
 * success and spoilt bundles on both transports; the rest cover server faults, cache upkeep,
 * handles, label checks and start-up. Tests that run their own HTTP server must stop it and join
 * its thread before the first ASSERT.
 */
#include "ServiceFixture.h"

#include <httplib.h>

#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <thread>

namespace velmora::delivery {
namespace {

using namespace velmora::testing;

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// 2 MiB, or 2097152 bytes. The "truncated" case quotes this number and its half, 1048576, in its
// expected messages, so changing the size means changing those strings too.
constexpr std::size_t kModelBytes = 2 * 1024 * 1024;

// The parameter picks the transport, so a TEST_P body here runs once over files and once over HTTP
// and has to hold for both.
class DownloadTest : public ServiceFixture, public ::testing::WithParamInterface<Transport> {};

TEST_P(DownloadTest, FetchesVerifiesAndCachesABundleWithRisingProgress) {
  const auto bundle = BundleWriter::Monument(bundles_, "monument07", kModelBytes);
  const std::uint64_t total = bundle.Write();
  StartService(GetParam());

  // The size is asked for before and after the download: first the bundle's full total, then 0
  // once it is cached.
  const auto before = DownloadSize("monument07");
  ASSERT_TRUE(before.Ok()) << before.ErrorMessage();
  EXPECT_EQ(before.Value(), total);

  const auto record = Download("monument07");
  ASSERT_TRUE(record.result->Ok()) << record.result->ErrorMessage();
  EXPECT_EQ(record.result->Value(), total);
  ASSERT_GE(record.progress.size(), 3u);
  EXPECT_EQ(record.progress.front(), 0.0f);
  EXPECT_EQ(record.progress.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(record.progress.begin(), record.progress.end()));
  // adjacent_find returning end means no two neighbouring reports are equal. Together with
  // is_sorted this makes the progress strictly rising, from exactly 0 to exactly 1.
  EXPECT_EQ(std::adjacent_find(record.progress.begin(), record.progress.end()), record.progress.end());
  EXPECT_FALSE(record.progressAfterDone);
  EXPECT_TRUE(record.allOnMainThread);

  for (const char* file : {"Monument.template.json", "models/Monument.gltf", "Monument_Narration.ogg"}) {
    EXPECT_EQ(ReadFileBytes(cache_ / "monument07" / file), ReadFileBytes(bundles_ / "monument07" / file))
        << file;
  }
  EXPECT_THAT(ListTree(cache_ / ".staging"), IsEmpty());

  const auto after = DownloadSize("monument07");
  ASSERT_TRUE(after.Ok()) << after.ErrorMessage();
  EXPECT_EQ(after.Value(), 0u);

  const auto asset = LoadTemplate("monument07");
  ASSERT_TRUE(asset.Ok()) << asset.ErrorMessage();
  EXPECT_TRUE(asset.Value().file.is_absolute());
  EXPECT_EQ(asset.Value().file, fs::absolute(cache_ / "monument07" / "Monument.template.json"));
  EXPECT_EQ(asset.Value().folder, asset.Value().file.parent_path());
  EXPECT_TRUE(service_->IsValid(asset.Value().handle));

  const auto clip = LoadClip("monument07");
  ASSERT_TRUE(clip.Ok()) << clip.ErrorMessage();
  // The clip's name is its file name without the extension: "Monument_Narration.ogg" gives
  // "Monument_Narration".
  EXPECT_EQ(clip.Value().name, "Monument_Narration");
  EXPECT_TRUE(fs::is_regular_file(clip.Value().file));
  EXPECT_NE(clip.Value().handle, asset.Value().handle);

  // Already cached: completes at once, transfers nothing and reports no progress.
  const auto again = Download("monument07");
  ASSERT_TRUE(again.result->Ok()) << again.result->ErrorMessage();
  // A download's value is the number of bytes it transferred, not the bundle's size, hence 0 here
  // against the full total the first time.
  EXPECT_EQ(again.result->Value(), 0u);
  EXPECT_THAT(again.progress, IsEmpty());
}

// One way to spoil a bundle, with the text its error must contain. There are two messages because
// the transports word a missing file differently: "Not found" from files, "HTTP 404" from a
// server.
struct FailureCase {
  const char* name;
  // Spoils a freshly written monument bundle "monument07".
  std::function<void(const fs::path& bundle)> spoil;
  const char* fileMessage;
  const char* httpMessage;
};

// Replaces only the model and leaves the manifest alone, so the manifest still gives the size and
// hash of the original content.
void ReplaceModel(const fs::path& bundle, const std::string& content) {
  WriteFileBytes(bundle / "models" / "Monument.gltf", content);
}

const FailureCase kFailures[] = {
    {"truncated", [](const fs::path& bundle) { ReplaceModel(bundle, PatternBytes(kModelBytes / 2, 3)); },
     "is incomplete: 1048576 of 2097152 bytes", "is incomplete: 1048576 of 2097152 bytes"},
    {"hash mismatch",
     [](const fs::path& bundle) {
       auto bytes = PatternBytes(kModelBytes, 3);
       // Flips a single bit in the tenth byte from the end. The length stays at 2097152, so the
       // size checks pass and only the hash can reveal the damage.
       bytes[kModelBytes - 10] ^= 0x40;
       ReplaceModel(bundle, bytes);
     },
     "is corrupted: its SHA-256 does not match", "is corrupted: its SHA-256 does not match"},
    {"larger than its manifest",
     [](const fs::path& bundle) { ReplaceModel(bundle, PatternBytes(kModelBytes + 1, 3)); },
     "is larger than its manifest says", "is larger than its manifest says"},
    {"missing file", [](const fs::path& bundle) { fs::remove(bundle / "Monument_Narration.ogg"); },
     "Not found", "HTTP 404"},
    {"missing manifest", [](const fs::path& bundle) { fs::remove(bundle / "manifest.json"); },
     "Could not fetch the manifest", "HTTP 404"},
    {"path outside the label folder",
     [](const fs::path& bundle) {
       // "../escape.bin" would land next to the cache folder if it were ever joined.
       const std::string payload = "escaped";
       // The file really exists beside the label folder, so the error has to come from the path
       // being refused and not from a file that could not be found.
       WriteFileBytes(bundle.parent_path() / "escape.bin", payload);
       BundleWriter writer(bundle.parent_path(), "monument07");
       writer.File("../escape.bin", payload);
       writer.WriteWithManifest(writer.ManifestJson());
     },
     "not a safe relative path", "not a safe relative path"},
};

TEST_P(DownloadTest, AFailedTransferEndsWithItsReasonAndLeavesNothingInTheCache) {
  for (const auto& failure : kFailures) {
    SCOPED_TRACE(failure.name);
    // Starts from an empty source folder, so one case's damage, such as the extra escape.bin, does
    // not reach the next.
    fs::remove_all(bundles_);
    BundleWriter::Monument(bundles_, "monument07", kModelBytes).Write();
    failure.spoil(bundles_ / "monument07");
    // One service is kept for the whole table, so a failed transfer must also leave it able to run
    // the next one. The cache is not emptied between cases either.
    if (!service_) {
      StartService(GetParam());
    }

    const auto record = Download("monument07");
    ASSERT_FALSE(record.result->Ok());
    const char* expected = GetParam() == Transport::File ? failure.fileMessage : failure.httpMessage;
    EXPECT_THAT(record.result->ErrorMessage(), HasSubstr(expected));
    EXPECT_THAT(record.result->ErrorMessage(), HasSubstr("monument07"));
    // Progress may be empty when the failure comes before any data, as with a missing manifest.
    // Even in the hash case, where the full byte count arrives, 1.0 must not be reported.
    EXPECT_TRUE(record.progress.empty() || record.progress.back() < 1.0f);
    EXPECT_TRUE(record.allOnMainThread);
    EXPECT_THAT(CacheLeftovers(), IsEmpty());
    EXPECT_FALSE(fs::exists(temp_.Path() / "escape.bin"));

    const auto asset = LoadTemplate("monument07");
    ASSERT_FALSE(asset.Ok());
    EXPECT_THAT(asset.ErrorMessage(), HasSubstr("is not in the content cache"));
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, DownloadTest, ::testing::Values(Transport::File, Transport::Http),
                         [](const auto& paramInfo) { return ToString(paramInfo.param); });

using DeliveryServiceTest = ServiceFixture;

TEST_F(DeliveryServiceTest, AServerErrorFailsTheTransfer) {
  httplib::Server failing;
  failing.Get(R"(/.*)", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
  // Binding first makes the port known here, before the thread starts serving, so the address can
  // be built without waiting for it.
  const int port = failing.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { failing.listen_after_bind(); });
  StartService("http://127.0.0.1:" + std::to_string(port));

  const auto record = Download("monument07");
  const auto size = DownloadSize("monument07");
  // listen_after_bind returns only after stop, so the join needs it first. The assertions wait
  // until after the join because a failed ASSERT returns at once, and destroying a joinable
  // std::thread ends the process.
  failing.stop();
  thread.join();

  ASSERT_FALSE(record.result->Ok());
  EXPECT_THAT(record.result->ErrorMessage(), HasSubstr("HTTP 500"));
  ASSERT_FALSE(size.Ok());
  EXPECT_THAT(size.ErrorMessage(), HasSubstr("HTTP 500"));
  EXPECT_THAT(CacheLeftovers(), IsEmpty());
}

TEST_F(DeliveryServiceTest, AServerThatStallsFailsTheTransferAtTheStallLimit) {
  // Sends its headers, then nothing until the test ends.
  std::promise<void> release;
  // A shared future can be copied into the handler and on into the content provider, so any number
  // of requests can wait for the one release.
  std::shared_future<void> released = release.get_future().share();
  httplib::Server stalling;
  stalling.Get(R"(/.*)", [released](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("application/json",
                                          [released](std::size_t, httplib::DataSink& sink) {
                                            // The three times are ordered on purpose: the stall
                                            // limit is 1 second, the test waits 10, and the server
                                            // holds on for up to 30. A result within the 10
                                            // seconds therefore cannot come from the server
                                            // finishing its response.
                                            released.wait_for(std::chrono::seconds(30));
                                            sink.done();
                                            return true;
                                          });
  });
  const int port = stalling.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { stalling.listen_after_bind(); });
  stallTimeout_ = std::chrono::seconds(1);
  StartService("http://127.0.0.1:" + std::to_string(port));

  DownloadRecord record;
  StartDownload("monument07", record);
  const bool ended =
      dispatcher_.RunUntil([&] { return record.result.has_value(); }, std::chrono::seconds(10));
  // Releasing first lets a waiting provider finish, so stopping and joining do not have to sit out
  // the rest of its 30 seconds.
  release.set_value();
  stalling.stop();
  thread.join();

  ASSERT_TRUE(ended) << "the stall limit did not end the transfer";
  ASSERT_FALSE(record.result->Ok());
  EXPECT_THAT(record.result->ErrorMessage(), HasSubstr("monument07"));
  EXPECT_THAT(CacheLeftovers(), IsEmpty());
}

TEST_F(DeliveryServiceTest, ACachedCopyThatNoLongerMatchesItsManifestIsFetchedAgain) {
  const std::uint64_t total = BundleWriter::Monument(bundles_, "monument07").Write();
  StartService(Transport::File);
  ASSERT_TRUE(Download("monument07").result->Ok());

  // Cuts the cached model from 64 KiB to 100 bytes while the cached manifest stays as it was.
  fs::resize_file(cache_ / "monument07" / "models" / "Monument.gltf", 100);
  const auto size = DownloadSize("monument07");
  ASSERT_TRUE(size.Ok()) << size.ErrorMessage();
  // The full total is due again, not just the damaged file's share: one bad file makes the whole
  // cached bundle count as absent.
  EXPECT_EQ(size.Value(), total);
  EXPECT_FALSE(LoadTemplate("monument07").Ok());

  const auto record = Download("monument07");
  ASSERT_TRUE(record.result->Ok()) << record.result->ErrorMessage();
  EXPECT_EQ(record.result->Value(), total);
  EXPECT_EQ(ReadFileBytes(cache_ / "monument07" / "models" / "Monument.gltf"),
            ReadFileBytes(bundles_ / "monument07" / "models" / "Monument.gltf"));
  EXPECT_TRUE(LoadTemplate("monument07").Ok());
  EXPECT_THAT(ListTree(cache_ / ".staging"), IsEmpty());
}

TEST_F(DeliveryServiceTest, ClearingALabelOrTheWholeCacheRemovesBundlesAndTheirHandles) {
  BundleWriter::Monument(bundles_, "monument07").Write();
  BundleWriter::Monument(bundles_, "monument08").Write();
  StartService(Transport::File);
  ASSERT_TRUE(Download("monument07").result->Ok());
  ASSERT_TRUE(Download("monument08").result->Ok());
  // The two handles belong to different labels, so clearing one label can be seen to end its own
  // handle and spare the other.
  const auto first = LoadTemplate("monument07");
  const auto second = LoadClip("monument08");
  ASSERT_TRUE(first.Ok() && second.Ok());
  // Not ours: a shared cache folder keeps what other parts of the device put there.
  WriteFileBytes(cache_ / "figures.dat", "keep");
  WriteFileBytes(cache_ / "Screenshots" / "shot.png", "keep");

  const auto cleared = service_->ClearLabel("monument07");
  ASSERT_TRUE(cleared.Ok()) << cleared.ErrorMessage();
  EXPECT_TRUE(cleared.Value());
  EXPECT_FALSE(fs::exists(cache_ / "monument07"));
  EXPECT_TRUE(fs::exists(cache_ / "monument08" / "Monument_Narration.ogg"));
  EXPECT_FALSE(service_->IsValid(first.Value().handle));
  EXPECT_TRUE(service_->IsValid(second.Value().handle));
  EXPECT_GT(DownloadSize("monument07").Value(), 0u);
  // A valid label with nothing cached is a success holding false, whereas an invalid label is an
  // error.
  EXPECT_FALSE(service_->ClearLabel("monument07").Value()); // nothing left to clear

  const auto all = service_->ClearAll();
  ASSERT_TRUE(all.Ok()) << all.ErrorMessage();
  // Counts bundles removed: monument07 is already gone and the Screenshots folder is not a bundle,
  // which leaves monument08.
  EXPECT_EQ(all.Value(), 1u);
  EXPECT_FALSE(service_->IsValid(second.Value().handle));
  EXPECT_EQ(CacheLeftovers(),
            (std::vector<std::string>{"Screenshots", "Screenshots/shot.png", "figures.dat"}));
}

TEST_F(DeliveryServiceTest, ReleasedHandlesAreNoLongerValid) {
  BundleWriter::Monument(bundles_, "monument07").Write();
  StartService(Transport::File);
  DownloadRecord record;
  const auto transfer = StartDownload("monument07", record);
  EXPECT_TRUE(service_->IsValid(transfer));
  ASSERT_TRUE(dispatcher_.RunUntil([&] { return record.result.has_value(); }));
  EXPECT_FALSE(service_->IsValid(transfer)); // released with the end of the transfer

  const auto asset = LoadTemplate("monument07");
  ASSERT_TRUE(asset.Ok());
  service_->Release(asset.Value().handle);
  EXPECT_FALSE(service_->IsValid(asset.Value().handle));
  // 0 is not a valid handle, so it can stand for "no handle".
  EXPECT_FALSE(service_->IsValid(0));
}

TEST_F(DeliveryServiceTest, InvalidLabelsAreRefusedWithoutTouchingTheDisk) {
  StartService(Transport::File);
  // The labels try a parent path, a capital letter, an empty name, a separator and the name of the
  // service's own staging folder.
  for (const std::string label : {"../monument07", "Monument07", "", "a/b", ".staging"}) {
    SCOPED_TRACE(label);
    const auto record = Download(label);
    ASSERT_FALSE(record.result->Ok());
    EXPECT_THAT(record.result->ErrorMessage(), HasSubstr("Invalid content label"));
    EXPECT_THAT(DownloadSize(label).ErrorMessage(), HasSubstr("Invalid content label"));
    EXPECT_THAT(LoadTemplate(label).ErrorMessage(), HasSubstr("Invalid content label"));
    EXPECT_THAT(LoadClip(label).ErrorMessage(), HasSubstr("Invalid content label"));
    EXPECT_FALSE(service_->ClearLabel(label).Ok());
  }
  // The cache folder does not exist before the first real use, so its absence shows that none of
  // the refused calls created it.
  EXPECT_FALSE(fs::exists(cache_));
}

TEST_F(DeliveryServiceTest, InitializeSweepsStagingLeftByAnInterruptedRun) {
  WriteFileBytes(cache_ / ".staging" / "monument07.part.1.0" / "models" / "half.gltf", "half");
  StartService(Transport::File);
  EXPECT_TRUE(Initialize());
  // The sweep empties the staging folder but keeps the folder itself.
  EXPECT_THAT(ListTree(cache_), (std::vector<std::string>{".staging"}));
}

TEST_F(DeliveryServiceTest, InitializeReportsAnUnusableCacheOrAddress) {
  WriteFileBytes(temp_.Path() / "plain-file", "x");
  DeliveryOptions options;
  options.baseAddress = "file://" + bundles_.string();
  // The parent of this cache path is a regular file, so the folder cannot be created.
  options.cacheRoot = temp_.Path() / "plain-file" / "cache";
  service_ = std::make_unique<DeliveryService>(options, dispatcher_);
  EXPECT_FALSE(Initialize());

  StartService("ftp://127.0.0.1/bundles");
  EXPECT_FALSE(Initialize());
  // An address with an unsupported scheme also fails a later download with a reason, even though
  // Initialize has already returned false.
  EXPECT_THAT(Download("monument07").result->ErrorMessage(), HasSubstr("neither file:// nor http(s)://"));
}

TEST_F(DeliveryServiceTest, LoadingFromABundleWithoutAClipSaysSo) {
  BundleWriter writer(bundles_, "monument07");
  // Clip is not called on the writer, so the bundle names a template but no clip. It still
  // downloads and its template loads; only LoadClip fails.
  writer.File("T.template.json", "{}").Template("T.template.json").Write();
  StartService(Transport::File);
  ASSERT_TRUE(Download("monument07").result->Ok());
  EXPECT_TRUE(LoadTemplate("monument07").Ok());
  EXPECT_THAT(LoadClip("monument07").ErrorMessage(), HasSubstr("has no clip"));
}

} // namespace
} // namespace velmora::delivery
