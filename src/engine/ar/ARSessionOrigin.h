#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace velmora::engine {

class Camera;

// On the object that stands for the place where the session started: the provider gives every pose
// (camera, planes, anchors, images) in its space, and the AR camera is one of its children. Trackables are
// placed in world coordinates, so the origin stays at the world's origin.
class ARSessionOrigin : public Component {
public:
  // The AR camera: set with the content, or the first camera among the children when created.
  Ref<engine::Camera> camera;

protected:
  void OnCreated() override;
};

} // namespace velmora::engine
