#include "engine/TweenSystem.h"

#include "engine/World.h"
#include "platform/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace velmora::engine {

TweenSystem::~TweenSystem() {
  // Handles may outlive the world; they find their records gone. No callback runs at shutdown.
  for (auto& tween : tweens_)
    tween->MarkDead();
}

Tween TweenSystem::Progress(TweenOwner owner, float duration, std::function<void(float)> apply) {
  return Add(std::move(owner), duration, std::make_unique<ProgressTarget>(std::move(apply)));
}

Tween TweenSystem::Add(TweenOwner owner, float duration, std::unique_ptr<TweenTarget> target) {
  // An owner that is already gone would leave a setter writing into freed memory: refuse it.
  if (!target || owner.Expired() || (owner.object && !owner.object->IsAlive()))
    return {};
  auto record = std::make_shared<TweenRecord>(nextId_++, std::move(owner), duration, std::move(target));
  record->bornFrame = world_.Frame();
  tweens_.push_back(record);
  return Tween(record);
}

template <class F> void TweenSystem::ForOwner(const SceneObject* owner, F&& action) {
  if (!owner)
    return;
  // Index loop over a snapshot of the count: completions may add tweens while we go, and no sweep runs
  // until the outermost loop is done.
  ++busy_;
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenRecord> tween = tweens_[i];
    if (!tween->Dead() && tween->Owner().object == owner)
      action(*tween);
  }
  --busy_;
}

int TweenSystem::KillByOwner(const SceneObject* owner, bool complete) {
  int killed = 0;
  ForOwner(owner, [&](TweenRecord& tween) {
    ++killed;
    try {
      tween.Kill(complete);
    } catch (const std::exception& e) {
      tween.MarkDead();
      world_.Log().Error(std::string("Tween completion failed: ") + e.what());
    }
  });
  Sweep();
  return killed;
}

void TweenSystem::PauseByOwner(const SceneObject* owner) {
  ForOwner(owner, [](TweenRecord& tween) { tween.paused = true; });
}

void TweenSystem::PlayByOwner(const SceneObject* owner) {
  ForOwner(owner, [](TweenRecord& tween) { tween.paused = false; });
}

void TweenSystem::KillAll() {
  for (auto& tween : tweens_)
    tween->MarkDead();
  Sweep();
}

std::size_t TweenSystem::Count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return !tween->Dead(); }));
}

std::size_t TweenSystem::CountByOwner(const SceneObject* owner) const {
  if (!owner)
    return 0;
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [owner](const auto& tween) {
    return !tween->Dead() && tween->Owner().object == owner;
  }));
}

void TweenSystem::Run(TweenRecord& record, double deltaTime) {
  try {
    record.Advance(deltaTime);
  } catch (const std::exception& e) {
    record.MarkDead();
    world_.Log().Error(std::string("Tween failed: ") + e.what());
  } catch (...) {
    record.MarkDead();
    world_.Log().Error("Tween failed with an unknown error");
  }
}

void TweenSystem::Step(float deltaTime) {
  ++busy_;
  const std::int64_t frame = world_.Frame();
  // Tweens made during this step are appended and wait for the next frame (their bornFrame is this one).
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenRecord> tween = tweens_[i]; // keeps it alive if a callback kills all
    if (tween->Dead() || tween->bornFrame >= frame)
      continue;
    Run(*tween, deltaTime);
  }
  --busy_;
  Sweep();
}

void TweenSystem::Sweep() {
  if (busy_ > 0)
    return;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenRecord>& tween) { return tween->Dead(); });
}

} // namespace velmora::engine
