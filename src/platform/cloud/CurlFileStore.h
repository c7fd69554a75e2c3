#pragma once

#include "platform/FileStore.h"
#include "platform/cloud/WorkQueue.h"
#include "platform/http/CurlEasySession.h"

#include <atomic>
#include <filesystem>

namespace velmora::platform {
class MainThreadDispatcher;
}

namespace velmora::cloud {

// The file store over the HTTP layer (http://, https://) and the local file system (file://). Downloads run
// one after another on a worker thread, sharing one HTTP session. A stored file's name without a scheme
// ("hero.png", "events/hero.png") is read from under baseAddress, the bucket's own address; without one
// such names are refused. file:// addresses are served only from inside localRoot, the local stand-in for
// the storage bucket, because the addresses come from documents other people write; with an empty
// localRoot they are refused. Destruction cancels what is still running or queued.
class CurlFileStore final : public platform::FileStore {
public:
  CurlFileStore(platform::MainThreadDispatcher& dispatcher, std::filesystem::path localRoot,
                std::string baseAddress = {});

  // The local root a store with that base address serves file:// from: the base's own folder when it
  // is a file:// address, otherwise `otherwise`.
  static std::filesystem::path LocalRootFor(const std::string& baseAddress, std::filesystem::path otherwise);
  ~CurlFileStore() override;
  CurlFileStore(const CurlFileStore&) = delete;
  CurlFileStore& operator=(const CurlFileStore&) = delete;

  void Download(const std::string& address, const std::filesystem::path& destination,
                std::function<void(platform::DownloadResult)> done) override;

private:
  platform::DownloadResult Fetch(const std::string& address, const std::filesystem::path& destination);
  std::string CopyLocal(const std::string& address, std::FILE* out);
  std::string FetchRemote(const std::string& address, std::FILE* out);

  platform::MainThreadDispatcher& dispatcher_;
  std::filesystem::path localRoot_;
  std::string baseAddress_;
  std::atomic<bool> cancelled_ = false;
  http::CurlEasySession session_; // used on the queue's thread only
  WorkQueue queue_;               // last: joined first
};

} // namespace velmora::cloud
