/*
 * Takes work from any thread and runs it on the thread that calls RunPending. Begin hands out a
 * handle through which an adapter reports size, progress and outcome. Under wall time the handle
 * posts these as plain tasks; under virtual time it updates an operation record that stays in the
 * running list until RunPending finds it due and completed. The shared core holds the mutex and
 * lists, so a handle may outlive the queue. RunPending gathers everything under the lock and calls
 * back only after releasing it, so callbacks may post or begin more work.
 */
#include "engine/MainThreadQueue.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace velmora::engine {

namespace {

// One operation in flight. Fields below `mutex` are guarded by the core's mutex.
struct Operation {
  std::uint64_t order = 0; // start order
  std::int64_t startFrame = 0;
  double startTime = 0.0;
  std::function<void(float)> progress; // main thread only

  bool network = false;
  std::optional<std::uint64_t> bytes;
  bool completed = false;
  std::function<void()> outcome;
  bool realProgressEnded = false; // the real work reported all of it
  bool late = false;

  // A completed network operation that never reported a size counts as known and is charged for
  // zero bytes, leaving only the latency.
  bool CostKnown() const { return completed || !network || bytes.has_value(); }
  // With the default model, 250000 bytes begun at 1.0 s end at 1.0 + 0.04 + 0.1 = 1.14 s.
  double End(const NetworkModel& model) const {
    return network ? startTime + model.Seconds(bytes.value_or(0)) : startTime;
  }
};

} // namespace

struct MainThreadQueue::Core {
  mutable std::mutex mutex;
  std::condition_variable changed;
  DispatchTiming timing;
  std::vector<std::function<void()>> tasks;
  std::vector<std::shared_ptr<Operation>> running; // start order
  std::uint64_t nextOrder = 1;
  std::function<void(const std::string&)> lateReport;

  void Post(std::function<void()> task) {
    {
      std::lock_guard lock(mutex);
      tasks.push_back(std::move(task));
    }
    changed.notify_all();
  }
};

namespace {

// The adapter's handle on an operation. Dropping it without an outcome ends the operation.
class OperationHandle final : public platform::PendingWork {
public:
  OperationHandle(std::shared_ptr<MainThreadQueue::Core> core, std::shared_ptr<Operation> operation,
                  std::shared_ptr<std::function<void(float)>> wallProgress)
      : core_(std::move(core)), operation_(std::move(operation)), wallProgress_(std::move(wallProgress)) {}
  // Has no effect after an earlier Complete. Otherwise the empty outcome lets RunPending remove
  // the operation instead of waiting for it.
  ~OperationHandle() override { Complete({}); }
  OperationHandle(const OperationHandle&) = delete;
  OperationHandle& operator=(const OperationHandle&) = delete;

  void SetBytes(std::uint64_t bytes) override {
    Update([bytes](Operation& op) {
      if (!op.bytes)
        op.bytes = bytes;
    });
  }
  void SetLocal() override {
    Update([](Operation& op) {
      if (!op.bytes)
        op.network = false;
    });
  }
  void Progress(float fraction) override {
    if (!operation_) {
      if (*wallProgress_)
        core_->Post([progress = wallProgress_, fraction] { (*progress)(fraction); });
      return;
    }
    // In virtual time the intermediate fractions come from the model, so only the report of the
    // full amount is kept.
    if (fraction >= 1.0f)
      Update([](Operation& op) { op.realProgressEnded = true; });
  }
  void Complete(std::function<void()> outcome) override {
    if (!operation_) {
      // The exchange comes first so that even an empty outcome uses up the single completion.
      if (!done_.exchange(true) && outcome)
        core_->Post(std::move(outcome));
      return;
    }
    Update([&outcome](Operation& op) {
      if (op.completed)
        return;
      op.completed = true;
      op.outcome = std::move(outcome);
    });
  }

private:
  // Virtual time only: wall time has no operation to change.
  template <class Change> void Update(Change change) {
    if (!operation_)
      return;
    {
      std::lock_guard lock(core_->mutex);
      change(*operation_);
    }
    core_->changed.notify_all();
  }

  std::shared_ptr<MainThreadQueue::Core> core_;
  std::shared_ptr<Operation> operation_;                     // virtual time only
  std::shared_ptr<std::function<void(float)>> wallProgress_; // wall time only
  std::atomic<bool> done_ = false;                           // wall time only; Complete's first call wins
};

// The first frame after `startFrame` whose time has reached `end`.
std::int64_t DueFrame(std::int64_t startFrame, double end, int fps) {
  // At 60 fps an end of 1.14 s gives 68.4, so frame 69. The small subtraction stops a product that
  // rounding left just above a whole number from slipping a frame; the max keeps an outcome out of
  // the frame its operation began in.
  const auto reached = static_cast<std::int64_t>(std::ceil(end * fps - 1e-9));
  return std::max(startFrame + 1, reached);
}

} // namespace

MainThreadQueue::MainThreadQueue(const FrameClock& clock) : clock_(clock), core_(std::make_shared<Core>()) {}

MainThreadQueue::~MainThreadQueue() = default;

void MainThreadQueue::SetTiming(DispatchTiming timing) {
  std::lock_guard lock(core_->mutex);
  core_->timing = timing;
}

const DispatchTiming& MainThreadQueue::Timing() const { return core_->timing; }

void MainThreadQueue::SetLateReport(std::function<void(const std::string&)> report) {
  std::lock_guard lock(core_->mutex);
  core_->lateReport = std::move(report);
}

void MainThreadQueue::Post(std::function<void()> task) { core_->Post(std::move(task)); }

std::shared_ptr<platform::PendingWork> MainThreadQueue::Begin(platform::WorkCost cost,
                                                              std::function<void(float)> progress) {
  std::lock_guard lock(core_->mutex);
  // The null operation is what marks a handle as wall time.
  if (!core_->timing.virtualTime)
    return std::make_shared<OperationHandle>(
        core_, nullptr, std::make_shared<std::function<void(float)>>(std::move(progress)));
  auto operation = std::make_shared<Operation>();
  operation->order = core_->nextOrder++;
  operation->startFrame = clock_.Frame();
  operation->startTime = clock_.Time();
  operation->progress = std::move(progress);
  operation->network = cost.network;
  operation->bytes = cost.bytes;
  core_->running.push_back(operation);
  return std::make_shared<OperationHandle>(core_, std::move(operation), nullptr);
}

std::size_t MainThreadQueue::RunPending() {
  const std::int64_t frame = clock_.Frame();
  const double now = clock_.Time();
  const int fps = clock_.Fps();
  struct Due {
    double end;
    std::uint64_t order;
    bool endProgress;
    std::function<void(float)> progress;
    std::function<void()> outcome;
  };
  std::vector<std::function<void()>> batch;
  std::vector<Due> due;
  std::vector<std::pair<std::function<void(float)>*, float>> moving;
  std::vector<std::string> late;
  std::vector<std::shared_ptr<Operation>> keep; // alive while their progress runs
  {
    std::unique_lock lock(core_->mutex);
    const DispatchTiming& timing = core_->timing;
    // One deadline serves all waits of this call, so several stuck operations share a single
    // limit.
    const auto deadline = std::chrono::steady_clock::now() + timing.lateLimit;
    // Waits for the real work; false (and the operation is late from now on) when it runs out.
    const auto waitFor = [&](Operation& op, auto ready) {
      if (op.late || core_->changed.wait_until(lock, deadline, [&] { return ready(op); }))
        return true;
      op.late = true;
      late.push_back("an asynchronous operation started in frame " + std::to_string(op.startFrame) +
                     " is still running after " + std::to_string(timing.lateLimit.count() / 1000) +
                     " s of wall time; it completes whenever it ends");
      return false;
    };
    // Taken before any wait, because waiting releases the mutex and tasks posted meanwhile belong
    // to the next call.
    batch.swap(core_->tasks);
    auto& running = core_->running;
    for (auto it = running.begin(); it != running.end();) {
      Operation& op = **it;
      bool ready = false;
      // A late operation is no longer waited for or timed by the model; the first call that finds
      // it completed takes it.
      if (op.late) {
        ready = op.completed;
      } else if (waitFor(op, [](const Operation& o) { return o.CostKnown(); })) {
        // The due frame depends on the size, so an unknown size holds up this frame even if the
        // operation turns out to be due much later.
        const double end = op.End(timing.network);
        if (DueFrame(op.startFrame, end, fps) <= frame) {
          ready = waitFor(op, [](const Operation& o) { return o.completed; });
        } else if (op.progress && end > op.startTime) {
          // For an operation from 1.0 to 1.14 s, a clock at 1.07 gives 0.5. The pointer reaches
          // into the operation, so keep must hold it past the unlock.
          moving.emplace_back(&op.progress, static_cast<float>((now - op.startTime) / (end - op.startTime)));
          keep.push_back(*it);
        }
      }
      if (!ready) {
        ++it;
        continue;
      }
      // Braced initialisers are evaluated left to right, so progress is tested before it is moved
      // from.
      due.push_back({op.End(timing.network), op.order, op.realProgressEnded && op.progress,
                     std::move(op.progress), std::move(op.outcome)});
      it = running.erase(it);
    }
  }
  const auto report = core_->lateReport;
  for (const std::string& line : late)
    if (report)
      report(line);
  std::size_t ran = 0;
  for (auto& task : batch)
    if (task) {
      task();
      ++ran;
    }
  // Capped below 1, which is left for the completion step.
  for (auto& [progress, fraction] : moving)
    (*progress)(std::clamp(fraction, 0.0f, 0.999f));
  // The list is in start order, yet a small transfer begun later can end before a large one.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    return a.end != b.end ? a.end < b.end : a.order < b.order;
  });
  for (auto& item : due) {
    if (item.endProgress)
      item.progress(1.0f);
    if (item.outcome) {
      item.outcome();
      ++ran;
    }
  }
  return ran;
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(core_->mutex);
  return core_->tasks.empty() && core_->running.empty();
}

} // namespace velmora::engine
