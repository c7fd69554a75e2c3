#pragma once

#include <vector>

namespace velmora::engine {

class ARPlane;

// What one AR update changed: planes found, planes whose pose or outline changed, and planes lost (their
// objects are destroyed at the end of the frame, so they are still alive while the event runs).
struct ARPlanesChangedEventArgs {
  std::vector<ARPlane*> added;
  std::vector<ARPlane*> updated;
  std::vector<ARPlane*> removed;

  bool Empty() const { return added.empty() && updated.empty() && removed.empty(); }
};

} // namespace velmora::engine
