#include "startup/RealServices.h"

#include "engine/World.h"
#include "platform/AnalyticsEvents.h"
#include "platform/ContentDelivery.h"
#include "platform/DocumentDatabase.h"
#include "platform/FileStore.h"
#include "platform/Files.h"
#include "platform/HttpClient.h"
#include "platform/Settings.h"
#include "platform/analytics/FileAnalyticsEvents.h"
#include "platform/analytics/HttpAnalyticsEvents.h"
#include "platform/audio/SoftMixer.h"
#include "platform/cloud/CurlFileStore.h"
#include "platform/cloud/DocumentDatabaseFactory.h"
#include "platform/delivery/DeliveryService.h"
#include "platform/http/CurlHttpClient.h"

namespace velmora::startup {

bool AttachRealServices(engine::World& world, const platform::Settings& settings,
                        const std::filesystem::path& deviceFolder, std::string& /*error*/) {
  platform::Services& services = world.Services();
  platform::MainThreadDispatcher& dispatcher = world.Dispatcher();
  services.http = std::make_unique<http::CurlHttpClient>(dispatcher);
  services.audio = std::make_unique<platform::audio::SoftMixer>(&world.Log());

  delivery::DeliveryOptions options;
  options.baseAddress = settings.Get(platform::setting::ContentBaseUrl);
  options.cacheRoot =
      services.files ? services.files->TemporaryCacheFolder() / "bundles" : deviceFolder / "bundles";
  options.log = &world.Log();
  services.contentDelivery = std::make_unique<delivery::DeliveryService>(std::move(options), dispatcher);

  const std::string eventDb = settings.Get(platform::setting::EventDb);
  if (!eventDb.empty())
    services.documentDatabase =
        cloud::CreateDocumentDatabase(eventDb, deviceFolder, dispatcher, services.random.get());
  // Stored names are read from under the bucket's address; file:// pictures only from inside a file://
  // bucket's folder, or from the device's own "filestore" folder when the bucket is remote.
  const std::string fileStoreBase = settings.Get(platform::setting::FileStoreBaseUrl);
  services.fileStore = std::make_unique<cloud::CurlFileStore>(
      dispatcher, cloud::CurlFileStore::LocalRootFor(fileStoreBase, deviceFolder / "filestore"),
      fileStoreBase);

  services.settings = std::make_unique<platform::Settings>(settings);
  // Analytics events go to a local file unless a collector is configured; its queue survives the run.
  const std::string analyticsUrl = settings.Get(platform::setting::AnalyticsUrl);
  if (analyticsUrl.empty()) {
    services.analytics =
        std::make_unique<analytics::FileAnalyticsEvents>(deviceFolder / "analytics.jsonl", &world.Log());
  } else {
    analytics::HttpAnalyticsOptions analyticsOptions;
    analyticsOptions.url = analyticsUrl;
    analyticsOptions.queueFile = deviceFolder / "analytics-queue.jsonl";
    services.analytics = std::make_unique<analytics::HttpAnalyticsEvents>(
        *services.http, std::move(analyticsOptions), services.network.get(), &world.Log());
  }
  return true;
}

} // namespace velmora::startup
