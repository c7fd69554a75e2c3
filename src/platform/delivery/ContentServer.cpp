#include "platform/delivery/ContentServer.h"

#include "platform/Log.h"
#include "platform/delivery/BundlePaths.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora::delivery {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFastChunk = 256 * 1024;
constexpr std::size_t kMaxThrottledChunk = 16 * 1024;

// An open file shared by the provider calls of one response.
class OpenFile {
public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() { ::close(fd_); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Fd() const { return fd_; }

private:
  int fd_;
};

bool IsHidden(const std::string& path) { return path.front() == '.' || path.find("/.") != std::string::npos; }

std::string ContentType(const fs::path& path) {
  return path.extension() == ".json" ? "application/json" : "application/octet-stream";
}

} // namespace

ContentServer::ContentServer(fs::path root, ContentServerOptions options)
    : root_(std::move(root)), options_(options), server_(std::make_unique<httplib::Server>()) {
  // A response's headers and body go out in separate writes; with Nagle's delay the body of a small
  // file on a kept-alive connection waits for the client's delayed acknowledgement (tens of ms).
  server_->set_tcp_nodelay(true);
  // The library's default adds SO_REUSEPORT, which lets a second server listen on a port already taken.
  server_->set_socket_options([](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  Route();
}

ContentServer::~ContentServer() { Stop(); }

std::string ContentServer::BaseAddress() const { return "http://127.0.0.1:" + std::to_string(port_); }

void ContentServer::Route() {
  server_->Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    // httplib hands over the decoded path, so "%2e%2e" arrives here as ".." and is refused.
    const std::string path = request.path.size() > 1 ? request.path.substr(1) : std::string();
    if (!IsSafeBundlePath(path) || IsHidden(path)) {
      response.status = 404;
      return;
    }
    const fs::path file = root_ / path;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      if (fd >= 0) {
        ::close(fd);
      }
      response.status = 404;
      return;
    }
    auto open = std::make_shared<OpenFile>(fd);
    const auto size = static_cast<std::size_t>(info.st_size);
    const std::uint64_t rate = options_.throttleBytesPerSecond;
    const std::size_t chunk =
        rate == 0 ? kFastChunk
                  : std::clamp<std::size_t>(static_cast<std::size_t>(rate / 20), 1, kMaxThrottledChunk);
    // One buffer for all the chunks of the response, not one per chunk.
    auto buffer = std::make_shared<std::vector<char>>(std::min(chunk, size));
    response.set_content_provider(
        size, ContentType(file),
        [this, open, buffer, rate](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          if (stopping_.load()) {
            return false;
          }
          const ssize_t count = ::pread(open->Fd(), buffer->data(), std::min(buffer->size(), length),
                                        static_cast<off_t>(offset));
          if (count <= 0) {
            return false; // the file shrank under us: end the response short
          }
          if (!sink.write(buffer->data(), static_cast<std::size_t>(count))) {
            return false;
          }
          if (rate != 0) {
            const auto pause = std::chrono::microseconds(static_cast<std::int64_t>(count) * 1000000 /
                                                         static_cast<std::int64_t>(rate));
            const auto until = std::chrono::steady_clock::now() + pause;
            // Sleep in short slices so that Stop() is not held up by a slow response.
            while (!stopping_.load() && std::chrono::steady_clock::now() < until) {
              std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
                  until - std::chrono::steady_clock::now(), std::chrono::milliseconds(5)));
            }
          }
          return true;
        });
  });
}

bool ContentServer::Start(int port) {
  if (thread_.joinable()) {
    return false;
  }
  stopping_.store(false);
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (port_ <= 0) {
    port_ = 0;
    return false;
  }
  listenEnded_.store(false);
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    listenEnded_.store(true);
  });
  // A stop() that comes before the loop runs would be missed, so only return once it runs.
  while (!server_->is_running() && !listenEnded_.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void ContentServer::Stop() {
  stopping_.store(true);
  server_->stop();
  Wait();
}

void ContentServer::Wait() {
  std::lock_guard lock(joinMutex_); // Stop() and Wait() may race from two threads
  if (thread_.joinable()) {
    thread_.join();
  }
}

int ServeContent(const fs::path& root, int port, platform::Log& log, std::stop_token stop) {
  std::error_code error;
  if (!fs::is_directory(root, error)) {
    log.Error("Content folder " + root.string() + " does not exist");
    return 1;
  }
  ContentServer server(root);
  if (!server.Start(port)) {
    log.Error("Could not listen on 127.0.0.1:" + std::to_string(port) + " (is the port already in use?)");
    return 1;
  }
  log.Info("Serving content from " + root.string() + " at " + server.BaseAddress());
  std::stop_callback onStop(stop, [&server] { server.Stop(); });
  server.Wait();
  log.Info("Content server stopped");
  return 0;
}

} // namespace velmora::delivery
