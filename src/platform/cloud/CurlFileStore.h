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
// one after another on a worker thread, sharing one HTTP session. file:// addresses are served only from
// inside localRoot, the local stand-in for the storage bucket, because the addresses come from documents
// other people write; with an empty localRoot they are refused. Destruction cancels what is still running or
// queued.
class CurlFileStore final : public platform::FileStore {
public:
  CurlFileStore(platform::MainThreadDispatcher& dispatcher, std::filesystem::path localRoot);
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
  std::atomic<bool> cancelled_ = false;
  http::CurlEasySession session_; // used on the queue's thread only
  WorkQueue queue_;               // last: joined first
};

} // namespace velmora::cloud
