/*
 * Stores the intent, then queues a focus loss; nothing here queues its return.
 */
#include "platform/sim/SimSystemSettings.h"

#include "platform/sim/SimFocus.h"

namespace velmora::sim {

void SimSystemSettings::StartActivity(const platform::Intent& intent) {
  started_.push_back(intent);
  if (focus_ != nullptr) {
    focus_->Queue(false);
  }
}

} // namespace velmora::sim
