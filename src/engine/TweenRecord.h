#pragma once

#include "engine/Ease.h"
#include "engine/TweenOwner.h"
#include "engine/TweenTarget.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

namespace velmora::engine {

enum class LoopType {
  Restart, // every run goes from the start to the end
  Yoyo,    // runs alternate: forward, then back, then forward again
};

// The state of one tween, owned by the tween system; application code holds a Tween handle instead.
//
// Timing: Advance adds the frame's delta. The tween waits `delay` seconds, then plays `loops` runs of
// `duration` seconds each (-1: endless). Time is kept in double and compared with a slack of 1e-5 s, so a
// tween of d seconds at 60 fps completes exactly on its (d * 60)th step: 0.5 s on the 30th. The instant
// between two runs belongs to the run that ends, so the end value is shown on that frame.
class TweenRecord {
public:
  TweenRecord(std::uint64_t id, TweenOwner owner, float duration, std::unique_ptr<TweenTarget> target);
  TweenRecord(const TweenRecord&) = delete;
  TweenRecord& operator=(const TweenRecord&) = delete;

  enum class Result { Running, Completed };
  // One step of the tween system. Callbacks run inside; they may kill this or any other tween.
  Result Advance(double deltaTime);
  // Ends the tween. With complete, it first jumps to its final value (the end of the current run when
  // endless) and calls the completion callback.
  void Kill(bool complete);
  void MarkDead() { dead_ = true; }

  std::uint64_t Id() const { return id_; }
  const TweenOwner& Owner() const { return owner_; }
  // Ended, or its owner is gone (then no callback may run: it could reach freed memory).
  bool Dead() const { return dead_ || owner_.Expired(); }
  bool Began() const { return began_; }
  int CompletedLoops() const;
  float Duration() const { return duration_; }

  // Settings; changing them while the tween plays takes effect from its next step.
  Ease ease = Ease::Linear;
  float delay = 0.0f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool paused = false;
  std::function<void()> onStep;
  std::function<void()> onComplete;
  std::int64_t bornFrame = 0; // the world frame in which the tween was created

private:
  // The run the local time lies in and the linear progress within it, in (0, 1] (0 only at the start).
  struct Position {
    std::int64_t run = 0;
    double progress = 0.0;
  };
  Position Locate(double local) const;
  std::int64_t Runs() const { return loops < 0 ? -1 : std::max(1, loops); }
  void ApplyAt(Position position);
  void Finish();

  std::uint64_t id_;
  TweenOwner owner_;
  float duration_;
  std::unique_ptr<TweenTarget> target_;
  double elapsed_ = 0.0; // since the tween began to advance, the delay included
  bool began_ = false;
  bool dead_ = false;
};

} // namespace velmora::engine
