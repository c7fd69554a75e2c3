#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmora::testing {

// What a loopback server saw of one request.
struct RecordedRequest {
  std::string method;
  std::string path;
  httplib::Headers headers;
  std::string body;

  std::string Header(const std::string& name) const {
    const auto it = headers.find(name); // httplib compares header names without case
    return it == headers.end() ? std::string() : it->second;
  }
  bool HasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
};

// A cpp-httplib server on 127.0.0.1 and a free port, listening on its own thread. Routes are added
// before Start(); each records the request before its handler runs. Handlers that must hang can wait
// on WaitForRelease(), which Stop() (and the destructor) release so that shutting down never stalls.
class LoopbackServer {
public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : server_(std::move(server)) {
    // One request per connection: an idle kept-alive connection would hold stop() for its whole timeout.
    server_->set_keep_alive_max_count(1);
  }
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  LoopbackServer& Get(const std::string& pattern, Handler handler) {
    server_->Get(pattern, Recording(std::move(handler)));
    return *this;
  }
  LoopbackServer& Post(const std::string& pattern, Handler handler) {
    server_->Post(pattern, Recording(std::move(handler)));
    return *this;
  }

  bool Start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
      return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is ignored until the accept loop runs, so a stop right after Start() would hang the join.
    while (!server_->is_running()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  void Stop() {
    ReleaseWaiting();
    if (thread_.joinable()) {
      server_->stop();
      thread_.join();
    }
  }

  int Port() const { return port_; }
  std::string BaseUrl(const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port_);
  }

  std::vector<RecordedRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::size_t CountOf(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& request : requests_) {
      count += request.path == path ? 1 : 0;
    }
    return count;
  }

  // For handlers: blocks until released or the limit passes.
  void WaitForRelease(std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    std::unique_lock lock(mutex_);
    released_.wait_for(lock, limit, [this] { return isReleased_; });
  }
  void ReleaseWaiting() {
    {
      std::lock_guard lock(mutex_);
      isReleased_ = true;
    }
    released_.notify_all();
  }

private:
  httplib::Server::Handler Recording(Handler handler) {
    return
        [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
          {
            std::lock_guard lock(mutex_);
            requests_.push_back({request.method, request.path, request.headers, request.body});
          }
          handler(request, response);
        };
  }

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool isReleased_ = false;
  std::vector<RecordedRequest> requests_;
};

} // namespace velmora::testing
