/*
 * Posts one task that carries the error and returns a handle sharing an atomic flag with it. The
 * handle's destructor clears the flag, and the task reads it just before calling back.
 */
#include "platform/cloud/RefusedQuery.h"

#include "platform/MainThreadDispatcher.h"

#include <atomic>

namespace velmora::cloud {

namespace {

class Refused final : public platform::Subscription {
public:
  explicit Refused(std::shared_ptr<std::atomic<bool>> alive) : alive_(std::move(alive)) {}
  ~Refused() override { alive_->store(false); }
  Refused(const Refused&) = delete;
  Refused& operator=(const Refused&) = delete;

private:
  std::shared_ptr<std::atomic<bool>> alive_;
};

} // namespace

std::unique_ptr<platform::Subscription> RefusedQuery(platform::MainThreadDispatcher& dispatcher,
                                                     platform::DocumentDatabase::SnapshotCallback callback,
                                                     std::string error) {
  // Shared ownership, because either side may go first: the handle may be gone when the task runs,
  // or may live on long after it.
  auto alive = std::make_shared<std::atomic<bool>>(true);
  if (callback) {
    dispatcher.Post([callback = std::move(callback), alive, error = std::move(error)] {
      if (alive->load()) {
        callback(platform::QuerySnapshot{{}, error});
      }
    });
  }
  return std::make_unique<Refused>(std::move(alive));
}

} // namespace velmora::cloud
