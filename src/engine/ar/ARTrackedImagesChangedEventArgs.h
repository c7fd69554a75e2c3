#pragma once

#include <vector>

namespace velmora::engine {

class ARTrackedImage;

// What one AR update changed in image tracking: markers found, markers reported again (every frame while
// tracked, and when their tracking state changes) and markers dropped (objects destroyed at the end of
// the frame).
struct ARTrackedImagesChangedEventArgs {
  std::vector<ARTrackedImage*> added;
  std::vector<ARTrackedImage*> updated;
  std::vector<ARTrackedImage*> removed;

  bool Empty() const { return added.empty() && updated.empty() && removed.empty(); }
};

} // namespace velmora::engine
