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
// material's colour, transparency and stencil settings. The camera picture is drawn while the world shows
// a camera background; with occlusion on, the surfaces it shows keep their depth and hide what lies
// behind them, otherwise AR content is drawn over it.
class ScenePass {
public:
  explicit ScenePass(RenderResources& resources) : resources_(resources) {}

  void SetRoom(RoomScene room) { room_ = std::move(room); }
  // The room the camera films: its picture when `picture`, its depth (pushed back a little, so content
  // lying on a surface stays in front of it) when `depth`.
  void DrawRoom(const ViewCamera& camera, bool picture, bool depth);
  void DrawContent(engine::World& world, const ViewCamera& camera);

private:
  RenderResources& resources_;
  RoomScene room_;
};

} // namespace velmora::render
