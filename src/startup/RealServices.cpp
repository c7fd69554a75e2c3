/*
 * Fills a world's service slots with working adapters, in two groups: media adapters that need no
 * settings, and those configured by the deployment settings. The adapters are owned by the world's
 * services, and several hold pointers or references to the world's log, its dispatcher or one
 * another. That makes the order of creation matter: the HTTP client has to exist before the
 * analytics that send through it.
 */
#include "startup/RealServices.h"

#include "engine/World.h"
#include "platform/AnalyticsEvents.h"
#include "platform/CameraFeed.h"
#include "platform/ContentDelivery.h"
#include "platform/DocumentDatabase.h"
#include "platform/FileStore.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"
#include "platform/ImageWriter.h"
#include "platform/ScreenRecorder.h"
#include "platform/Settings.h"
#include "platform/VideoPlayer.h"
#include "platform/analytics/FileAnalyticsEvents.h"
#include "platform/analytics/HttpAnalyticsEvents.h"
#include "platform/audio/SoftMixer.h"
#include "platform/cloud/CurlFileStore.h"
#include "platform/cloud/DocumentDatabaseFactory.h"
#include "platform/delivery/DeliveryService.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/media/FfmpegScreenRecorder.h"
#include "platform/media/FfmpegVideoPlayer.h"
#include "platform/media/PngImageWriter.h"

#include <charconv>

namespace velmora::startup {

// The whole text must be the number: from_chars reads "30" to its end, but stops at the "s" of
// "30s" and at the point of "1.5", which leaves `end` short and fails. Empty text and a leading
// space or plus sign fail as well, and "0" and "3601" fall outside the range.
std::optional<std::chrono::seconds> DownloadStallTimeout(const platform::Settings& settings,
                                                         std::string& error) {
  const std::string text = settings.Get(platform::setting::DownloadStallSeconds);
  int seconds = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (failure != std::errc() || end != text.data() + text.size() || seconds < 1 || seconds > 3600) {
    error = "settings key \"" + std::string(platform::setting::DownloadStallSeconds) +
            "\": expected whole seconds from 1 to 3600, found \"" + text + "\"";
    return std::nullopt;
  }
  return std::chrono::seconds(seconds);
}

// Needs the world's files service to be in its final place already, because the recorder's folder
// callback keeps a plain pointer to it.
void AttachMediaServices(engine::World& world) {
  platform::Services& services = world.Services();
  services.cameraFeed = std::make_unique<platform::CameraFeed>();
  // The clock is read through the callback at each call, so the feed follows the world's time
  // rather than the moment of attachment.
  services.cameraFeed->SetTimeSource([&world] { return world.Time(); });
  platform::Files* files = services.files.get();
  // The folder is looked up when the callback runs, not here. Without a files service it falls
  // back to the system's temporary folder.
  services.screenRecorder = std::make_unique<media::FfmpegScreenRecorder>(
      [files] { return files ? files->TemporaryCacheFolder() : std::filesystem::temp_directory_path(); },
      &world.Dispatcher(), &world.Log());
  services.imageWriter = std::make_unique<media::PngImageWriter>();
  services.videoPlayback = std::make_unique<media::FfmpegVideoPlayback>();
}

// The stall setting is checked before any service is assigned, so a bad value returns false with
// the world's services unchanged. After that check nothing here returns false.
bool AttachRealServices(engine::World& world, const platform::Settings& settings,
                        const std::filesystem::path& deviceFolder, std::string& error) {
  const std::optional<std::chrono::seconds> stallTimeout = DownloadStallTimeout(settings, error);
  if (!stallTimeout)
    return false;
  platform::Services& services = world.Services();
  platform::MainThreadDispatcher& dispatcher = world.Dispatcher();
  services.http = std::make_unique<http::CurlHttpClient>(dispatcher);
  services.audio = std::make_unique<platform::audio::SoftMixer>(&world.Log());

  delivery::DeliveryOptions options;
  options.baseAddress = settings.Get(platform::setting::ContentBaseUrl);
  // Bundles are cached in the device's cache folder when it has a files service, otherwise
  // directly under the device folder.
  options.cacheRoot =
      services.files ? services.files->TemporaryCacheFolder() / "bundles" : deviceFolder / "bundles";
  options.log = &world.Log();
  options.stallTimeout = *stallTimeout;
  services.contentDelivery = std::make_unique<delivery::DeliveryService>(std::move(options), dispatcher);

  const std::string eventDb = settings.Get(platform::setting::EventDb);
  // With no event store configured, the slot keeps whatever the device's services put there.
  if (!eventDb.empty())
    services.documentDatabase = cloud::CreateDocumentDatabase(
        eventDb, deviceFolder, dispatcher, services.random.get(), cloud::UnsentWrites::Keep);
  // Stored names are read from under the bucket's address; file:// pictures only from inside a file://
  // bucket's folder, or from the device's own "filestore" folder when the bucket is remote.
  const std::string fileStoreBase = settings.Get(platform::setting::FileStoreBaseUrl);
  services.fileStore = std::make_unique<cloud::CurlFileStore>(
      dispatcher, cloud::CurlFileStore::LocalRootFor(fileStoreBase, deviceFolder / "filestore"),
      fileStoreBase);

  // The world gets its own copy, so the caller's settings need not outlive this call.
  services.settings = std::make_unique<platform::Settings>(settings);
  // Analytics events go to a local file unless a collector is configured; its queue survives the run.
  const std::string analyticsUrl = settings.Get(platform::setting::AnalyticsUrl);
  if (analyticsUrl.empty()) {
    services.analytics =
        std::make_unique<analytics::FileAnalyticsEvents>(deviceFolder / "analytics.jsonl", &world.Log());
  } else {
    // The queue file lies in the device folder, so a later launch finds it again only if it uses
    // the same folder.
    analytics::HttpAnalyticsOptions analyticsOptions;
    analyticsOptions.url = analyticsUrl;
    analyticsOptions.queueFile = deviceFolder / "analytics-queue.jsonl";
    // The HTTP client is passed by reference and the network service as a pointer that may be
    // null. Replacing either service later would leave the analytics with the old object.
    services.analytics = std::make_unique<analytics::HttpAnalyticsEvents>(
        *services.http, std::move(analyticsOptions), services.network.get(), &world.Log());
  }
  return true;
}

} // namespace velmora::startup
