#include "ServeContentCommand.h"

#include "platform/Log.h"
#include "platform/delivery/ContentServer.h"

#include <csignal>
#include <iostream>
#include <pthread.h>
#include <stop_token>
#include <thread>

namespace velmora::cli {

namespace {

// Log lines of the server go to the terminal.
class ConsoleLog final : public platform::Log {
public:
  void Write(platform::LogLevel level, std::string_view message) override {
    (level == platform::LogLevel::Info ? std::cout : std::cerr) << message << std::endl;
  }
};

} // namespace

int ServeContentCommand(const std::filesystem::path& root, int port) {
  // The signals are taken by a waiting thread instead of a handler, so the server shuts down in order.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  std::stop_source stop;
  std::jthread waiter([&signals, &stop](std::stop_token) {
    int received = 0;
    sigwait(&signals, &received);
    stop.request_stop();
  });
  ConsoleLog log;
  const int status = delivery::ServeContent(root, port, log, stop.get_token());
  if (!stop.stop_requested()) {
    // The server ended by itself (it could not bind, say): release the waiter.
    pthread_kill(waiter.native_handle(), SIGTERM);
  }
  return status;
}

} // namespace velmora::cli
