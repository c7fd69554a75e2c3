#pragma once

#include "platform/render/RoomScene.h"
#include "platform/render/ViewCamera.h"

namespace velmora::engine {
class World;
}

namespace velmora::render {

struct RenderResources;

// The 3D part of a frame: the camera picture (the room) and, over it, the AR content of the world —
// every enabled renderer on an active object, in render-queue, priority, sorting-order order, with its
// material's colour, transparency and stencil settings. The camera picture is a backdrop: AR content is
// drawn over it, never hidden by it, as on a phone without occlusion.
class ScenePass {
public:
  explicit ScenePass(RenderResources& resources) : resources_(resources) {}

  void SetRoom(RoomScene room) { room_ = std::move(room); }
  void DrawRoom(const ViewCamera& camera);
  void DrawContent(engine::World& world, const ViewCamera& camera);

private:
  RenderResources& resources_;
  RoomScene room_;
};

} // namespace velmora::render
