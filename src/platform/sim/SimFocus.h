#pragma once

#include "platform/FocusSource.h"

#include <cstddef>
#include <deque>

namespace velmora::sim {

// Scripted focus: changes are queued and handed out one a frame, in order, so a loss and a return never
// land in the same frame. A change to the state the application will already be in is dropped: the
// platform reports changes, not repeats.
class SimFocus final : public platform::FocusSource {
public:
  void Queue(bool focused);
  // Focus as the application knows it (after the changes read so far).
  bool HasFocus() const { return focused_; }
  std::size_t QueuedChanges() const { return queue_.size(); }

  std::optional<bool> ReadFrame() override;

private:
  std::deque<bool> queue_;
  bool focused_ = true;
  bool lastQueued_ = true;
};

} // namespace velmora::sim
