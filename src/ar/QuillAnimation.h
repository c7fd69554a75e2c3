#pragma once

#include <cstdint>
#include <vector>

namespace velmora::engine {
class SceneObject;
}

namespace velmora {

// A painted animation: layers of frame objects, one frame of each layer shown at a time. The objects
// under the animated object are "[BakedMesh/]Root/<layer>/<frame>", frames in child order. A layer with
// fewer frames than the longest one shows nothing once it runs out, or keeps its last frame with
// keep_layers_on.
class QuillAnimation {
public:
  QuillAnimation(engine::SceneObject& animation_root, std::int32_t frameRate, bool keep_layers_on);

  void SetFrame(std::int32_t next_frame);
  // Shows the next frame (wrapping to 0 after the last) when the rate's shared counter says so.
  void Update();

  std::int32_t CurrentFrame() const { return _currentFrame; }
  std::int32_t OverallFrameCount() const { return _overallFrameCount; }
  const std::vector<std::vector<engine::SceneObject*>>& Layers() const { return _layersFrames; }

private:
  std::vector<std::vector<engine::SceneObject*>> _layersFrames;
  std::int32_t _overallFrameCount = 0;
  std::int32_t _currentFrame = 0;
  bool _persist_frames = false;
  std::int32_t _frameRate = 12;
};

} // namespace velmora
