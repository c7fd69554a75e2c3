/*
 * Gives Begin its wall-time default: the handle it returns turns progress reports and the first
 * completion into tasks for Post, adding no delay and leaving the stated cost unused.
 */
#include "platform/MainThreadDispatcher.h"

#include <atomic>

namespace velmora::platform {

namespace {

// Wall time: whatever the work reports goes to the main thread at once.
class PostedWork final : public PendingWork {
public:
  PostedWork(MainThreadDispatcher& dispatcher, std::function<void(float)> progress)
      : dispatcher_(dispatcher),
        progress_(std::make_shared<std::function<void(float)>>(std::move(progress))) {}

  void SetBytes(std::uint64_t) override {}
  void SetLocal() override {}
  void Progress(float fraction) override {
    if (*progress_)
      dispatcher_.Post([progress = progress_, fraction] { (*progress)(fraction); });
  }
  void Complete(std::function<void()> outcome) override {
    // The atomic exchange lets one of several racing callers through; an empty first outcome still
    // uses up the completion.
    if (done_.exchange(true) || !outcome)
      return;
    dispatcher_.Post(std::move(outcome));
  }

private:
  MainThreadDispatcher& dispatcher_;
  // Shared with each queued progress task, so one that runs after the handle is dropped still has
  // its callback.
  std::shared_ptr<std::function<void(float)>> progress_;
  std::atomic<bool> done_ = false;
};

} // namespace

std::shared_ptr<PendingWork> MainThreadDispatcher::Begin(WorkCost, std::function<void(float)> progress) {
  return std::make_shared<PostedWork>(*this, std::move(progress));
}

} // namespace velmora::platform
