/*
 * Keeps the watchers of the rendered frames and serves them in two steps: WantsFrame records who
 * wants the frame and its time, then DeliverLayer hands out pictures stamped with that time.
 */
#include "platform/CameraFeed.h"

#include <vector>

namespace velmora::platform {

int CameraFeed::Watch(Layer layer, Wants wants, Deliver deliver) {
  const int id = nextId_++;
  watchers_.emplace(id, Watcher{layer, std::move(wants), std::move(deliver)});
  return id;
}

void CameraFeed::Unwatch(int id) { watchers_.erase(id); }

bool CameraFeed::WantsFrame() {
  frameTime_ = Now();
  bool any = false;
  for (auto& [id, watcher] : watchers_) {
    // Evaluated before the combined result, so every watcher is asked even after one has said yes.
    // A watcher without a wants function always gets the frame.
    watcher.wanted = !watcher.wants || watcher.wants(frameTime_);
    any = any || watcher.wanted;
  }
  return any;
}

bool CameraFeed::WantsLayer(Layer layer) const {
  for (const auto& [id, watcher] : watchers_)
    if (watcher.wanted && watcher.layer == layer)
      return true;
  return false;
}

void CameraFeed::DeliverLayer(Layer layer, const Picture& picture) {
  // A watcher may unwatch (or watch anew) from its delivery: collect first.
  std::vector<int> ids;
  for (const auto& [id, watcher] : watchers_)
    if (watcher.wanted && watcher.layer == layer)
      ids.push_back(id);
  for (int id : ids) {
    auto it = watchers_.find(id);
    if (it == watchers_.end())
      continue;
    // Cleared before the call, so one request brings at most one picture.
    it->second.wanted = false;
    Deliver deliver = it->second.deliver; // the watcher may go away while it runs
    deliver(picture, frameTime_);
  }
}

} // namespace velmora::platform
