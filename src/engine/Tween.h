#pragma once

#include "engine/Ease.h"
#include "engine/TweenRecord.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace velmora::engine {

// A handle to a running tween, made by TweenSystem (or the Transform helpers of TweenTransform.h).
// Copies refer to the same tween. The handle never keeps the tween alive: once it completed, was killed,
// or its world is gone, IsActive() is false and every setter does nothing. Setters return the handle so
// a tween reads as one chain:
//   tweens.Value(owner, 0.0f, 1.0f, 0.5f, setter).SetEase(Ease::InOutSine).OnComplete(done);
class Tween {
public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<TweenRecord>& record) : record_(record) {}

  // Unique within the world; 0 for an empty handle.
  std::uint64_t Id() const;
  // Waiting out its delay, playing or paused; false once completed or killed.
  bool IsActive() const;
  bool IsPlaying() const;
  int CompletedLoops() const;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops: the number of runs (1 plays once, -1 endlessly). Yoyo runs alternate direction, so 2 Yoyo
  // runs go there and back.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Called after every step that changed the value.
  Tween& OnStep(std::function<void()> callback);
  // Called once when the last run ends (or by Kill(true)); never for a tween killed otherwise.
  Tween& OnComplete(std::function<void()> callback);

  void Pause();
  void Play();
  // Stops the tween where it is; with complete, it first jumps to its end and calls the completion.
  void Kill(bool complete = false);

private:
  std::shared_ptr<TweenRecord> Live() const;

  std::weak_ptr<TweenRecord> record_;
};

} // namespace velmora::engine
