/*
 * Drives coroutines from one wait to the next. Start takes over a coroutine and runs it to its
 * first wait. After that the two step functions decide on each pass which entries to continue, and
 * Resume is the one place where a coroutine actually runs. Resume stamps the new wait through Arm,
 * and Due later measures against that stamp. Stopping, failing or losing the owner only marks an
 * entry finished; Sweep destroys marked entries once running_ is empty.
 */
#include "engine/RoutineScheduler.h"

#include "engine/Component.h"
#include "engine/World.h"
#include "platform/Log.h"

#include <algorithm>

namespace velmora::engine {

// Entry holds a bare coroutine handle and has no destructor of its own, so the suspended frames
// must be destroyed here.
RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : entries_)
    if (entry->handle)
      entry->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle)
    return {};
  // Entries live on the heap so that ref stays valid when a routine starts another one during
  // Resume and entries_ reallocates.
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->ownerLife = owner.LifeToken();
  entry->handle = handle;
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  const RoutineHandle result{ref.id};
  Resume(ref); // runs at once up to its first wait
  return result;
}

bool RoutineScheduler::Resume(Entry& entry) {
  if (entry.finished)
    return false;
  // Clears the previous wait, so a stale one cannot be taken for the wait that the coroutine sets
  // next.
  entry.handle.promise().wait = {};
  // Works as a stack, because a routine that calls Start nests a second Resume. While it is not
  // empty, Sweep frees nothing.
  running_.push_back(&entry);
  entry.handle.resume();
  running_.pop_back();
  if (auto error = entry.handle.promise().error) {
    // The local copy keeps the exception alive while its message is logged.
    entry.handle.promise().error = nullptr;
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      world_.Log().Error(std::string("Routine failed: ") + e.what());
    } catch (...) {
      world_.Log().Error("Routine failed with an unknown error");
    }
    entry.finished = true;
  }
  if (entry.handle.done())
    entry.finished = true;
  // Also true when the routine stopped itself while running, since Stop could then only mark it.
  if (entry.finished) {
    sweepNeeded_ = true;
    return false;
  }
  Arm(entry);
  return true;
}

void RoutineScheduler::Arm(Entry& entry) {
  entry.beganAt = world_.Time();
  entry.beganFrame = world_.Frame();
}

bool RoutineScheduler::Due(const Entry& entry) const {
  const RoutineWait& wait = entry.handle.promise().wait;
  const std::int64_t frame = world_.Frame();
  // Gives a zero wait at least one frame: begun in frame 10, waits of 0 and 1 frames both end in
  // frame 11, and a wait of 3 ends in frame 13.
  if (frame <= entry.beganFrame)
    return false; // never in the frame the wait began
  switch (wait.kind) {
  case RoutineWait::Kind::None: return true;
  case RoutineWait::Kind::Seconds:
    // Frame times are exact multiples of 1/fps; the small slack absorbs rounding of the requested time.
    return world_.Time() - entry.beganAt + 1e-9 >= wait.seconds;
  case RoutineWait::Kind::Frames: return frame - entry.beganFrame >= wait.frames;
  case RoutineWait::Kind::Until: return !wait.condition || wait.condition();
  case RoutineWait::Kind::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::StepWaits() {
  // Routines started during this step already ran to their first wait; they are not due this frame.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.finished)
      continue;
    // The token is tested rather than owner, which may dangle once the component is gone.
    if (entry.ownerLife.expired()) {
      entry.finished = true;
      sweepNeeded_ = true;
      continue;
    }
    if (entry.handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame)
      continue;
    if (Due(entry))
      Resume(entry);
  }
  Sweep();
}

void RoutineScheduler::StepEndOfFrame() {
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.finished || entry.handle.promise().wait.kind != RoutineWait::Kind::EndOfFrame)
      continue;
    if (entry.ownerLife.expired()) {
      entry.finished = true;
      sweepNeeded_ = true;
      continue;
    }
    // An end-of-frame wait begun in this very step waits for the next frame's end.
    if (entry.beganFrame == world_.Frame() && entry.armedInEndStep)
      continue;
    entry.armedInEndStep = false;
    Resume(entry);
    if (!entry.finished && entry.handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame)
      entry.armedInEndStep = true;
  }
  Sweep();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& entry : entries_)
    if (entry->id == handle.id) {
      entry->finished = true;
      sweepNeeded_ = true;
    }
  // When called from inside a routine, the entry stays marked and a later Sweep frees it.
  if (running_.empty())
    Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& entry : entries_)
    if (entry->owner == &owner) {
      entry->finished = true;
      sweepNeeded_ = true;
    }
  if (running_.empty())
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& entry) { return entry->id == handle.id && !entry->finished; });
}

// Frees finished routines. Never while one is executing: its frame may be the one being stopped.
void RoutineScheduler::Sweep() {
  if (!sweepNeeded_ || !running_.empty())
    return;
  sweepNeeded_ = false;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) {
    if (!entry->finished)
      return false;
    if (entry->handle)
      entry->handle.destroy();
    return true;
  });
}

} // namespace velmora::engine
