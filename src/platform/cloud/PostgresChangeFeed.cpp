/*
 * Runs one thread that turns PostgreSQL notifications into snapshots for the registry. The loop in
 * Run is either listening or not: it connects once a query exists, reads the followed collections,
 * then sleeps in poll on two descriptors, the database socket and an eventfd. Subscribe and the
 * destructor reach the thread through that eventfd, since they must not touch store_ themselves.
 * Any sign of a lost session puts the loop back to not listening, and the next round starts again
 * with LISTEN.
 */
#include "platform/cloud/PostgresChangeFeed.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <set>

namespace velmora::cloud {

namespace {

constexpr auto kFirstPause = std::chrono::milliseconds(100);
constexpr auto kLongestPause = std::chrono::milliseconds(2000);

// Payloads are "collection/id"; neither part may hold '/', so the collection ends at the first one.
std::string CollectionOf(const std::string& payload) { return payload.substr(0, payload.find('/')); }

} // namespace

// The eventfd is non-blocking, so neither Wake nor the read that drains it can stall a thread.
PostgresChangeFeed::PostgresChangeFeed(std::string address, platform::MainThreadDispatcher& dispatcher)
    : store_(std::move(address)), registry_(dispatcher, [this] { Wake(); }),
      wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), thread_([this] { Run(); }) {}

PostgresChangeFeed::~PostgresChangeFeed() {
  // The flag has to be set before the wake: a thread woken earlier could see it still false and go
  // back to an endless sleep, and join would hang. The descriptor is closed after the join because
  // the thread polls it until then.
  stopping_ = true;
  Wake();
  thread_.join();
  if (wakeFd_ >= 0) {
    close(wakeFd_);
  }
}

std::unique_ptr<platform::Subscription>
PostgresChangeFeed::Subscribe(const std::string& collection,
                              platform::DocumentDatabase::SnapshotCallback callback) {
  return registry_.Add(collection, std::move(callback));
}

// The eventfd adds up what is written, so several wakes before the thread looks end in a single
// round of the loop.
void PostgresChangeFeed::Wake() {
  const std::uint64_t one = 1;
  [[maybe_unused]] auto written = write(wakeFd_, &one, sizeof one);
}

bool PostgresChangeFeed::WaitForInput(std::chrono::milliseconds timeout) {
  pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {store_.Connection().Socket(), POLLIN, 0}};
  // Without a connection the socket is -1 and the eventfd alone is polled, which makes this an
  // interruptible pause.
  const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  if (poll(fds, count, static_cast<int>(timeout.count())) > 0 && (fds[0].revents & POLLIN)) {
    std::uint64_t drained = 0;
    [[maybe_unused]] auto got = read(wakeFd_, &drained, sizeof drained);
  }
  // A hang-up or error counts as input, so that Run goes on to ConsumeInput and finds the broken
  // connection there. An interrupted poll leaves revents at 0 and gives false.
  return count == 2 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

bool PostgresChangeFeed::Listen() {
  if (auto error = store_.Connect(); !error.empty()) {
    registry_.PublishError(error);
    return false;
  }
  // LISTEN takes an identifier, which cannot be sent as a parameter; the channel is a constant, so
  // it is joined into the text.
  std::string listen = std::string("LISTEN ") + PostgresDocumentStore::kChannel;
  if (auto result = store_.Connection().Execute(listen.c_str()); !result.Ok()) {
    registry_.PublishError("cannot follow changes in the document database " +
                           store_.Connection().SafeAddress() + ": " + result.error);
    store_.Connection().Close();
    return false;
  }
  return true;
}

void PostgresChangeFeed::Run() {
  auto pause = kFirstPause;
  bool listening = false;
  unsigned session = 0; // the connection generation that holds our LISTEN
  while (!stopping_) {
    if (!listening && !registry_.Empty()) {
      if (!Listen()) {
        WaitForInput(pause);
        // The waits run 100, 200, 400, 800, 1600 and then 2000 ms, as 3200 is capped. A query
        // added meanwhile cuts the current wait short.
        pause = std::min(pause * 2, kLongestPause);
        continue;
      }
      listening = true;
      session = store_.Connection().Generation();
      pause = kFirstPause;
      // LISTEN is in place before these reads, so no change after them can be missed.
      for (const auto& collection : registry_.Collections()) {
        // Changes made during an outage left no notification in this session, so each followed
        // collection is read again, not just those known to have changed.
        registry_.Publish(
            collection, [this, &collection] { return store_.ReadCollection(collection); }, true);
      }
    }
    if (listening) {
      for (const auto& collection : registry_.UnstartedCollections()) {
        registry_.Publish(
            collection, [this, &collection] { return store_.ReadCollection(collection); }, false);
      }
      // A read through the store may reconnect by itself. The connection is then open but its new
      // session has no LISTEN, which only the generation number reveals.
      if (!store_.Connection().IsOpen() || store_.Connection().Generation() != session) {
        listening = false; // a read met a lost connection: LISTEN again and deliver fresh snapshots
        continue;
      }
    }
    // Sleeps until a notification arrives or a query is added; without queries, only the latter.
    if (!WaitForInput(std::chrono::milliseconds(-1)) || !listening) {
      continue;
    }
    if (!store_.Connection().ConsumeInput()) {
      listening = false;
      registry_.PublishError("lost the connection to the document database " +
                             store_.Connection().SafeAddress() + ": " + store_.Connection().LastError() +
                             "; reconnecting");
      store_.Connection().Close();
      continue;
    }
    // A set, so that fifty notifications for one collection lead to one read of it.
    std::set<std::string> changed;
    for (const auto& payload : store_.Connection().TakeNotifications()) {
      changed.insert(CollectionOf(payload));
    }
    for (const auto& collection : registry_.Collections()) {
      if (changed.count(collection) > 0) {
        registry_.Publish(
            collection, [this, &collection] { return store_.ReadCollection(collection); }, false);
      }
    }
  }
}

} // namespace velmora::cloud
