/*
 * Byte counts pass two gates here: Bytes drops moves smaller than kStep, then Send drops whatever
 * does not exceed last_, so Complete skips the first gate and repeats are not reported.
 */
#include "platform/delivery/ProgressSteps.h"

#include <algorithm>

namespace velmora::delivery {

namespace {
constexpr float kStep = 0.001f;
constexpr float kBeforeComplete = 0.999f;
} // namespace

void ProgressSteps::Bytes(std::uint64_t done) {
  const double ratio = total_ == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(total_);
  const float fraction = std::min(kBeforeComplete, static_cast<float>(ratio));
  // The starting -1 lets the first call through even at 0.
  if (last_ < 0.0f || fraction >= last_ + kStep) {
    Send(fraction);
  }
}

void ProgressSteps::Send(float fraction) {
  if (fraction > last_ && report_) {
    last_ = fraction;
    report_(fraction);
  }
}

} // namespace velmora::delivery
