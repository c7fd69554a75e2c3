#pragma once

#include "engine/Tween.h"
#include "engine/TweenOwner.h"
#include "engine/TweenTarget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace velmora::engine {

class SceneObject;
class World;

// The tweens of one world, stepped in step (7) of the frame order by the world's fixed delta.
//
// Timing rules:
// - A tween created during frame N (in any step of it, or between frame N and N + 1) first advances in
//   the tween step of frame N + 1. A tween of d seconds (plus its delay) therefore completes in frame
//   N + d * fps, the same frame a routine's WaitSeconds(d) started in frame N resumes: a 0.5 s tween at
//   60 fps completes exactly on the 30th step after it starts.
// - Nothing is applied before the first advance; the first advance after the delay reads the start
//   value of a getter-based tween and writes the value at its progress (0 right at the delay's end).
// Lifetime rules: a tween ends when it completes, is killed, or its owner dies (KillByOwner is called by
// the world for every dying object; an owner whose life token expired is dropped at the next step, and
// a component owner ends its tweens when it dies alone). Ended tweens are freed at the end of a step;
// Tween handles then read as inactive. Callbacks may create and kill tweens during the step.
class TweenSystem {
public:
  explicit TweenSystem(World& world) : world_(world) {}
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;
  ~TweenSystem();

  // A value from `from` to `to` over `duration` seconds, written through `setter` every step.
  // T (taken from `from`): float, glm::vec2/vec3/vec4 (colours) or glm::quat (shortest arc).
  template <class T>
  Tween Value(TweenOwner owner, T from, std::type_identity_t<T> to, float duration,
              std::type_identity_t<std::function<void(const T&)>> setter) {
    return Add(std::move(owner), duration,
               std::make_unique<ValueTarget<T>>(std::move(from), std::move(to), std::move(setter)));
  }
  // A value from what `getter` returns when the tween begins (after its delay) to `to` (which gives T).
  template <class T>
  Tween To(TweenOwner owner, std::type_identity_t<std::function<T()>> getter, T to, float duration,
           std::type_identity_t<std::function<void(const T&)>> setter) {
    return Add(std::move(owner), duration,
               std::make_unique<ValueTarget<T>>(std::move(getter), std::move(to), std::move(setter)));
  }
  // Only the eased progress, from 0 to 1.
  Tween Progress(TweenOwner owner, float duration, std::function<void(float)> apply);
  // Any target.
  Tween Add(TweenOwner owner, float duration, std::unique_ptr<TweenTarget> target);

  // Kills every tween of the object (tweens owned by its components included). With complete, each
  // jumps to its end and calls its completion first. Returns how many were killed.
  int KillByOwner(const SceneObject* owner, bool complete = false);
  void PauseByOwner(const SceneObject* owner);
  void PlayByOwner(const SceneObject* owner);
  void KillAll();

  // Live tweens (waiting, playing or paused), all owners, or of one object.
  std::size_t Count() const;
  std::size_t CountByOwner(const SceneObject* owner) const;

  // Step (7) of the frame order.
  void Step(float deltaTime);

private:
  template <class F> void ForOwner(const SceneObject* owner, F&& action);
  void Run(TweenRecord& record, double deltaTime);
  void Sweep();

  World& world_;
  std::uint64_t nextId_ = 1;
  std::vector<std::shared_ptr<TweenRecord>> tweens_; // creation order, so steps are reproducible
  int busy_ = 0; // loops over tweens_ under way; the vector is swept only outside them
};

} // namespace velmora::engine
