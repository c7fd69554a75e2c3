#pragma once

#include "platform/ARTrackable.h"

#include <algorithm>
#include <vector>

namespace velmora::platform {
class ARProvider;
}

namespace velmora::engine {

class ARAnchor;
class ARAnchorManager;
class ARCameraManager;
class ARInputManager;
class ARPlaneManager;
class ARTrackedImageManager;
class TrackedPoseDriver;
class World;

// Runs the AR frame in step (2) of every frame: the provider's update first, then the camera, planes,
// pose drivers, planes, anchors and tracked images take what it found, and the managers raise their change
// notifications. One per world (World::State); the AR components register here while they live.
class ARFrameDriver {
public:
  // The world's driver; its input step is installed on first use.
  static ARFrameDriver& Of(World& world);
  // The world's AR provider, or nullptr on a device without one.
  static platform::ARProvider* Provider(World& world);

  template <class T> void Add(T* component) { List<T>().push_back(component); }
  template <class T> void Remove(T* component) { std::erase(List<T>(), component); }

  // The device pose reaches the pose drivers unless every input manager of the world is disabled.
  bool DevicePoseFed() const;
  ARPlaneManager* PlaneManager() const { return planeManagers_.empty() ? nullptr : planeManagers_.front(); }
  ARAnchor* FindAnchor(platform::TrackableId id) const;
  const std::vector<ARAnchor*>& Anchors() const { return anchors_; }

private:
  template <class T> std::vector<T*>& List();
  void Step(World& world);

  bool installed_ = false;
  std::vector<ARInputManager*> inputManagers_;
  std::vector<ARCameraManager*> cameraManagers_;
  std::vector<TrackedPoseDriver*> poseDrivers_;
  std::vector<ARPlaneManager*> planeManagers_;
  std::vector<ARAnchorManager*> anchorManagers_;
  std::vector<ARAnchor*> anchors_;
  std::vector<ARTrackedImageManager*> imageManagers_;
};

template <> inline std::vector<ARInputManager*>& ARFrameDriver::List() { return inputManagers_; }
template <> inline std::vector<ARCameraManager*>& ARFrameDriver::List() { return cameraManagers_; }
template <> inline std::vector<TrackedPoseDriver*>& ARFrameDriver::List() { return poseDrivers_; }
template <> inline std::vector<ARPlaneManager*>& ARFrameDriver::List() { return planeManagers_; }
template <> inline std::vector<ARAnchorManager*>& ARFrameDriver::List() { return anchorManagers_; }
template <> inline std::vector<ARAnchor*>& ARFrameDriver::List() { return anchors_; }
template <> inline std::vector<ARTrackedImageManager*>& ARFrameDriver::List() { return imageManagers_; }

} // namespace velmora::engine
