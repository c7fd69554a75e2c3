/*
 * Queues scripted focus changes and releases them one per ReadFrame call.
 */
#include "platform/sim/SimFocus.h"

namespace velmora::sim {

void SimFocus::Queue(bool focused) {
  // Compared with the last queued state, not the current one, so a return queued behind an unread
  // loss is kept.
  if (focused == lastQueued_) {
    return;
  }
  lastQueued_ = focused;
  queue_.push_back(focused);
}

std::optional<bool> SimFocus::ReadFrame() {
  if (queue_.empty()) {
    return std::nullopt;
  }
  focused_ = queue_.front();
  queue_.pop_front();
  return focused_;
}

} // namespace velmora::sim
