#include "ServiceFixture.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace velmora::delivery {
namespace {

using namespace velmora::testing;

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// 1 MiB at 256 KiB/s: about four seconds if left alone, so a stop at 10 % lands mid-transfer.
constexpr std::size_t kModelBytes = 1024 * 1024;
constexpr std::uint64_t kThrottle = 256 * 1024;

class TransferAbortTest : public ServiceFixture {
protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    BundleWriter::Monument(bundles_, "monument07", kModelBytes).Write();
  }

  // Starts a throttled download and pumps until it is a tenth done.
  platform::ContentHandle StartAndReachTenPercent(DownloadRecord& record) {
    const auto handle = StartDownload("monument07", record);
    EXPECT_TRUE(
        dispatcher_.RunUntil([&] { return !record.progress.empty() && record.progress.back() >= 0.1f; }));
    EXPECT_FALSE(record.result.has_value());
    return handle;
  }
  void AwaitEnd(DownloadRecord& record) {
    ASSERT_TRUE(dispatcher_.RunUntil([&] { return record.result.has_value(); }));
    ASSERT_FALSE(record.result->Ok());
  }
};

TEST_F(TransferAbortTest, AbortingMidTransferEndsItAsCancelledWithNothingKept) {
  StartService(Transport::Http, kThrottle);
  DownloadRecord record;
  const auto handle = StartAndReachTenPercent(record);
  const auto abortedAt = std::chrono::steady_clock::now();
  service_->Abort(handle);
  AwaitEnd(record);

  EXPECT_LT(std::chrono::steady_clock::now() - abortedAt, std::chrono::seconds(2));
  EXPECT_THAT(record.result->ErrorMessage(), HasSubstr("Download of 'monument07' was cancelled"));
  EXPECT_LT(record.progress.back(), 0.9f);
  EXPECT_THAT(CacheLeftovers(), IsEmpty());
  EXPECT_GT(DownloadSize("monument07").Value(), 0u);
}

TEST_F(TransferAbortTest, AServerThatGoesAwayMidTransferFailsIt) {
  StartService(Transport::Http, kThrottle);
  DownloadRecord record;
  StartAndReachTenPercent(record);
  server_->Stop();
  AwaitEnd(record);

  EXPECT_THAT(record.result->ErrorMessage(), HasSubstr("Download of 'monument07' failed"));
  EXPECT_THAT(CacheLeftovers(), IsEmpty());
}

TEST_F(TransferAbortTest, DestroyingTheServiceCancelsItsTransfersAndWaitsForThem) {
  StartService(Transport::Http, kThrottle);
  DownloadRecord record;
  StartAndReachTenPercent(record);
  service_.reset();
  // Every worker has ended: what is in the cache now stays as it is.
  EXPECT_THAT(CacheLeftovers(), IsEmpty());
  AwaitEnd(record);
  EXPECT_THAT(record.result->ErrorMessage(), HasSubstr("was cancelled"));
}

TEST_F(TransferAbortTest, AFullDiskFailsTheTransferWithTheSystemsReason) {
  // The first 100 KiB go to the disk, the rest to /dev/full, as when the device fills up mid-transfer.
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) {
    GTEST_SKIP() << "/dev/full is not available";
  }
  auto written = std::make_shared<std::size_t>(0);
  auto write = [full, written](int fd, const void* data, std::size_t size) -> ssize_t {
    const bool diskFull = *written >= 100 * 1024;
    const ssize_t count = ::write(diskFull ? full : fd, data, size);
    if (count > 0) {
      *written += static_cast<std::size_t>(count);
    }
    return count;
  };
  for (const auto transport : {Transport::File, Transport::Http}) {
    SCOPED_TRACE(ToString(transport));
    *written = 0;
    StartService(BaseFor(transport), write);
    const auto record = Download("monument07");
    ASSERT_FALSE(record.result->Ok());
    EXPECT_THAT(record.result->ErrorMessage(), HasSubstr("Could not write 'models/Monument.gltf'"));
    EXPECT_THAT(record.result->ErrorMessage(), HasSubstr(std::strerror(ENOSPC)));
    EXPECT_THAT(CacheLeftovers(), IsEmpty());
    EXPECT_GE(*written, 100u * 1024); // the failure came mid-file, after real writes
  }
  ::close(full);
}

} // namespace
} // namespace velmora::delivery
