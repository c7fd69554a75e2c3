#pragma once

#include "DeliveryFixtures.h"

#include "platform/ContentDelivery.h"
#include "platform/delivery/ContentServer.h"
#include "platform/delivery/DeliveryService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velmora::testing {

enum class Transport { File, Http };
std::string ToString(Transport transport);
inline void PrintTo(Transport transport, std::ostream* out) { *out << ToString(transport); }

// What one download reported, in the order the main thread saw it.
struct DownloadRecord {
  std::vector<float> progress;
  std::optional<platform::ContentResult<std::uint64_t>> result;
  bool progressAfterDone = false;
  bool allOnMainThread = true;
};

// A bundle folder, a cache folder, a queue dispatcher standing for the main thread and, on demand, a
// loopback server in front of the bundle folder.
class ServiceFixture : public ::testing::Test {
protected:
  TempFolder temp_;
  std::filesystem::path bundles_ = temp_.Path() / "bundles";
  std::filesystem::path cache_ = temp_.Path() / "cache";
  QueueDispatcher dispatcher_;
  std::unique_ptr<delivery::ContentServer> server_;
  std::unique_ptr<delivery::DeliveryService> service_;
  std::chrono::milliseconds stallTimeout_ = std::chrono::seconds(60); // of the services started

  void SetUp() override { std::filesystem::create_directories(bundles_); }
  void TearDown() override;

  // file:// of the bundle folder, or a started server's address.
  std::string BaseFor(Transport transport, std::uint64_t throttleBytesPerSecond = 0);
  void StartService(const std::string& baseAddress, delivery::WriteFunction write = {});
  void StartService(Transport transport, std::uint64_t throttleBytesPerSecond = 0) {
    StartService(BaseFor(transport, throttleBytesPerSecond));
  }

  // Starts a download whose reports land in `record`; the test pumps the dispatcher itself.
  platform::ContentHandle StartDownload(const std::string& label, DownloadRecord& record);
  DownloadRecord Download(const std::string& label);
  platform::ContentResult<std::uint64_t> DownloadSize(const std::string& label);
  platform::ContentResult<platform::TemplateAsset> LoadTemplate(const std::string& label);
  platform::ContentResult<platform::ClipAsset> LoadClip(const std::string& label);
  bool Initialize();

  // What lies in the cache besides its (empty) staging folder.
  std::vector<std::string> CacheLeftovers() const;
};

} // namespace velmora::testing
