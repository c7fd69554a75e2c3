#pragma once

#include "engine/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace velmora::engine {

class Component;
class World;

// Runs the routines of one world. Timed, frame and condition waits resume in the frame's routine step;
// end-of-frame waits in their own later step. A routine whose owner died is ended without resuming.
class RoutineScheduler {
public:
  explicit RoutineScheduler(World& world) : world_(world) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;

  void StepWaits();      // step (6) of the frame order
  void StepEndOfFrame(); // step (8)

  std::size_t Count() const { return entries_.size(); }

private:
  struct Entry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::weak_ptr<const void> ownerLife;
    Routine::Handle handle;
    double beganAt = 0.0;
    std::int64_t beganFrame = 0;
    bool finished = false;
    bool armedInEndStep = false;
  };

  // Resumes until the next wait; returns false when the routine finished (or failed).
  bool Resume(Entry& entry);
  void Arm(Entry& entry);
  bool Due(const Entry& entry) const;
  void Sweep();

  World& world_;
  std::uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Entry*> running_; // routines being resumed (a routine may start another)
  bool sweepNeeded_ = false;
};

} // namespace velmora::engine
