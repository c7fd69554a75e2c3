/*
 * Turns accumulated time into a run and a progress, eases that and passes it to the target.
 * Advance waits out the delay, calls Begin once, applies the value, then calls onStep and, at the
 * end of the last run, Finish. Kill with completion takes the same route in one jump, without
 * onStep. Death is checked again after onStep because that callback may end the tween or its
 * owner.
 */
#include "engine/TweenRecord.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

namespace {
// Frame times are sums of the float frame delta; the slack absorbs their rounding (a frame is 1/60 s).
constexpr double slack = 1e-5;
} // namespace

TweenRecord::TweenRecord(std::uint64_t id, TweenOwner owner, float duration,
                         std::unique_ptr<TweenTarget> target)
    : id_(id), owner_(std::move(owner)), duration_(std::max(0.0f, duration)), target_(std::move(target)) {}

// With a duration of 0.5, local 0.5 gives run 0 at progress 1, while 0.75 gives run 1 at progress
// 0.5. The clamp covers times that pass a boundary by less than the slack.
TweenRecord::Position TweenRecord::Locate(double local) const {
  if (duration_ <= 0.0f)
    return {0, 1.0};
  const double runs = local / duration_;
  if (local <= slack)
    return {0, 0.0};
  // The run whose end lies at or after `local`: at a boundary the ending run still holds.
  const auto run =
      std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(runs - slack / duration_)) - 1);
  return {run, std::clamp(runs - static_cast<double>(run), 0.0, 1.0)};
}

void TweenRecord::ApplyAt(Position position) {
  // Progress is mirrored before easing, so the way back retraces the same curve. Two Yoyo runs end
  // in run 1 at linear 0, the start value.
  const bool backwards = loopType == LoopType::Yoyo && position.run % 2 == 1;
  const auto linear = static_cast<float>(backwards ? 1.0 - position.progress : position.progress);
  target_->Apply(Evaluate(ease, linear));
}

TweenRecord::Result TweenRecord::Advance(double deltaTime) {
  if (Dead() || paused)
    return Result::Running;
  elapsed_ += deltaTime;
  const double local = elapsed_ - delay;
  if (local < -slack)
    return Result::Running;
  if (!began_) {
    // Set before the call so that a getter which completes this tween from inside Begin does not
    // start it again.
    began_ = true;
    target_->Begin();
  }
  const std::int64_t runs = Runs();
  // An endless tween has runs = -1 and so never reaches a last run, unless its duration is zero:
  // then the first step after the delay completes it.
  const bool last = duration_ <= 0.0f || (runs > 0 && local + slack >= static_cast<double>(runs) * duration_);
  ApplyAt(last ? Position{std::max<std::int64_t>(0, runs - 1), 1.0} : Locate(local));
  if (onStep && !Dead())
    onStep();
  if (!last || Dead())
    return Result::Running;
  Finish();
  return Result::Completed;
}

void TweenRecord::Kill(bool complete) {
  if (Dead()) {
    // Also reached when only the owner has expired; the flag makes that permanent and no callback
    // runs.
    dead_ = true;
    return;
  }
  if (!complete) {
    dead_ = true;
    return;
  }
  if (!began_) {
    began_ = true;
    target_->Begin();
  }
  const std::int64_t runs = Runs();
  // An endless tween has no final run, so it jumps to the end of the current one, or of run 0
  // while still in the delay.
  const std::int64_t run = runs > 0 ? runs - 1 : Locate(std::max(0.0, elapsed_ - delay)).run;
  ApplyAt({run, 1.0});
  Finish();
}

void TweenRecord::Finish() {
  dead_ = true; // before the callback, so the tween reads as finished inside it
  if (onComplete) {
    // Moved to a local so the callback's captures are released when this returns, not when the
    // record is freed.
    auto callback = std::move(onComplete);
    callback();
  }
}

int TweenRecord::CompletedLoops() const {
  if (!began_)
    return 0;
  const double local = std::max(0.0, elapsed_ - delay);
  if (duration_ <= 0.0f)
    return dead_ ? 1 : 0;
  // The slack counts a run that is short only by rounding: with a duration of 0.5, a local time of
  // 0.499995 already gives 1.
  const auto done = static_cast<std::int64_t>(std::floor(local / duration_ + slack / duration_));
  const std::int64_t runs = Runs();
  return static_cast<int>(runs > 0 ? std::min(done, runs) : done);
}

} // namespace velmora::engine
