#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace velmora::delivery {

// Runs each task on a thread of its own and joins them all on destruction. Finished threads are
// joined whenever a new task starts, so the list stays as long as the work in flight.
class TaskThreads {
public:
  TaskThreads() = default;
  ~TaskThreads() { JoinAll(); }
  TaskThreads(const TaskThreads&) = delete;
  TaskThreads& operator=(const TaskThreads&) = delete;

  // False when no thread could be started (the task then did not run).
  bool Run(std::function<void()> task);
  void JoinAll();

private:
  struct Worker {
    std::thread thread;
    bool finished = false;
  };

  std::mutex mutex_;
  std::list<Worker> workers_;
};

} // namespace velmora::delivery
