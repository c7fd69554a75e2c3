#include "ServiceFixture.h"

#include <algorithm>
#include <thread>

namespace velmora::testing {

using platform::ContentResult;

std::string ToString(Transport transport) { return transport == Transport::File ? "File" : "Http"; }

void ServiceFixture::TearDown() {
  service_.reset();
  dispatcher_.Drain(std::chrono::milliseconds(0));
  if (server_) {
    server_->Stop();
  }
}

std::string ServiceFixture::BaseFor(Transport transport, std::uint64_t throttleBytesPerSecond) {
  if (transport == Transport::File) {
    return "file://" + bundles_.string();
  }
  server_ = std::make_unique<delivery::ContentServer>(bundles_,
                                                      delivery::ContentServerOptions{throttleBytesPerSecond});
  EXPECT_TRUE(server_->Start());
  return server_->BaseAddress();
}

void ServiceFixture::StartService(const std::string& baseAddress, delivery::WriteFunction write) {
  delivery::DeliveryOptions options;
  options.baseAddress = baseAddress;
  options.cacheRoot = cache_;
  options.write = std::move(write);
  options.stallTimeout = stallTimeout_;
  service_ = std::make_unique<delivery::DeliveryService>(std::move(options), dispatcher_);
}

platform::ContentHandle ServiceFixture::StartDownload(const std::string& label, DownloadRecord& record) {
  const auto main = dispatcher_.MainThread();
  return service_->Download(
      label,
      [&record, main](float fraction) {
        record.allOnMainThread = record.allOnMainThread && std::this_thread::get_id() == main;
        record.progressAfterDone = record.progressAfterDone || record.result.has_value();
        record.progress.push_back(fraction);
      },
      [&record, main](const ContentResult<std::uint64_t>& result) {
        record.allOnMainThread = record.allOnMainThread && std::this_thread::get_id() == main;
        record.result = result;
      });
}

DownloadRecord ServiceFixture::Download(const std::string& label) {
  DownloadRecord record;
  StartDownload(label, record);
  EXPECT_TRUE(dispatcher_.RunUntil([&] { return record.result.has_value(); })) << "download of " << label;
  dispatcher_.Drain(std::chrono::milliseconds(0));
  return record;
}

namespace {
// Calls `start` with a callback that stores its result, pumps until it came.
template <typename T, typename Start> ContentResult<T> Await(QueueDispatcher& dispatcher, Start start) {
  std::optional<ContentResult<T>> result;
  bool onMain = false;
  start([&](const ContentResult<T>& value) {
    onMain = std::this_thread::get_id() == dispatcher.MainThread();
    result = value;
  });
  EXPECT_TRUE(dispatcher.RunUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(onMain);
  return result ? *result : ContentResult<T>::Failure("no answer");
}
} // namespace

ContentResult<std::uint64_t> ServiceFixture::DownloadSize(const std::string& label) {
  return Await<std::uint64_t>(dispatcher_, [&](auto done) { service_->GetDownloadSize(label, done); });
}

ContentResult<platform::TemplateAsset> ServiceFixture::LoadTemplate(const std::string& label) {
  return Await<platform::TemplateAsset>(dispatcher_, [&](auto done) { service_->LoadTemplate(label, done); });
}

ContentResult<platform::ClipAsset> ServiceFixture::LoadClip(const std::string& label) {
  return Await<platform::ClipAsset>(dispatcher_, [&](auto done) { service_->LoadClip(label, done); });
}

bool ServiceFixture::Initialize() {
  std::optional<bool> ok;
  service_->Initialize([&](bool value) { ok = value; });
  EXPECT_TRUE(dispatcher_.RunUntil([&] { return ok.has_value(); }));
  return ok.value_or(false);
}

std::vector<std::string> ServiceFixture::CacheLeftovers() const {
  auto entries = ListTree(cache_);
  std::erase(entries, ".staging");
  return entries;
}

} // namespace velmora::testing
