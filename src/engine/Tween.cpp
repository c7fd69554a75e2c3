/*
 * Forwards calls to a weakly held record, locking it only while a call runs. Setters and playback
 * controls go through Live, which treats a dead record like a missing one, whereas Id and
 * CompletedLoops still answer for a dead record until it is freed.
 */
#include "engine/Tween.h"

namespace velmora::engine {

std::shared_ptr<TweenRecord> Tween::Live() const {
  auto record = record_.lock();
  // The returned pointer keeps the record alive during the caller's work, even if a callback makes
  // the system drop it.
  return record && !record->Dead() ? record : nullptr;
}

std::uint64_t Tween::Id() const {
  auto record = record_.lock();
  return record ? record->Id() : 0;
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
  auto record = Live();
  return record && !record->paused;
}

int Tween::CompletedLoops() const {
  auto record = record_.lock();
  return record ? record->CompletedLoops() : 0;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto record = Live())
    record->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto record = Live())
    record->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto record = Live()) {
    // Any negative count becomes -1 (endless) and 0 becomes 1, so -5 plays forever and 0 plays
    // once.
    record->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    record->loopType = type;
  }
  return *this;
}

Tween& Tween::OnStep(std::function<void()> callback) {
  if (auto record = Live())
    record->onStep = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto record = Live())
    record->onComplete = std::move(callback);
  return *this;
}

void Tween::Pause() {
  if (auto record = Live())
    record->paused = true;
}

void Tween::Play() {
  if (auto record = Live())
    record->paused = false;
}

void Tween::Kill(bool complete) {
  // With complete set, the completion callback runs before this returns.
  if (auto record = Live())
    record->Kill(complete);
}

} // namespace velmora::engine
