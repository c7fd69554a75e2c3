#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace velmora::platform {
class Log;
}

namespace velmora::delivery {

struct ContentServerOptions {
  // 0 = as fast as possible; otherwise every response is paced to this many bytes per second, so that
  // a client sees progress and can be stopped mid-transfer.
  std::uint64_t throttleBytesPerSecond = 0;
};

// A static file server for content bundles on the loopback interface only. GET /<path> answers the file
// <root>/<path>; paths that leave the root, name folders or hidden entries answer 404.
class ContentServer {
public:
  explicit ContentServer(std::filesystem::path root, ContentServerOptions options = {});
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Binds 127.0.0.1:port (0 = any free port) and serves on a thread of its own. False when the port
  // cannot be bound or the server already runs.
  bool Start(int port = 0);
  // Ends the server and every response in flight; returns once its thread has ended.
  void Stop();
  // Blocks until Stop() is called from elsewhere.
  void Wait();

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>", the base address of the bundles it serves.
  std::string BaseAddress() const;

private:
  void Route();

  std::filesystem::path root_;
  ContentServerOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::mutex joinMutex_;
  std::atomic<bool> stopping_ = false;
  std::atomic<bool> listenEnded_ = false;
  int port_ = 0;
};

// `velmora serve-content`: serves `root` on 127.0.0.1:`port` until `stop` is requested (or forever when
// it cannot be). Returns a process exit code.
int ServeContent(const std::filesystem::path& root, int port, platform::Log& log, std::stop_token stop = {});

} // namespace velmora::delivery
