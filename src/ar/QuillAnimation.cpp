/*
 * Collects the frame objects of each layer once, then animates by switching them active or
 * inactive. The constructor registers the rate with QuillAnimSystem, without which Update would
 * never advance, and leaves all frames hidden until SetFrame is called.
 */
#include "ar/QuillAnimation.h"

#include "ar/QuillAnimSystem.h"
#include "engine/SceneObject.h"

#include <algorithm>

namespace velmora {

QuillAnimation::QuillAnimation(engine::SceneObject& animation_root, std::int32_t frameRate,
                               bool keep_layers_on)
    : _persist_frames(keep_layers_on), _frameRate(frameRate) {
  QuillAnimSystem::instance().RequestFPSCounter(frameRate);
  engine::SceneObject* holder = animation_root.FindChild("BakedMesh");
  // The BakedMesh level is optional. Without a Root there are no layers, the overall count stays 0
  // and Update returns early.
  engine::SceneObject* root = (holder ? *holder : animation_root).FindChild("Root");
  if (!root)
    return;
  for (engine::SceneObject* layer : root->Children()) {
    std::vector<engine::SceneObject*> frames(layer->Children().begin(), layer->Children().end());
    for (engine::SceneObject* frame : frames)
      frame->SetActive(false);
    _overallFrameCount = std::max(_overallFrameCount, static_cast<std::int32_t>(frames.size()));
    _layersFrames.push_back(std::move(frames));
  }
}

// The old frame is hidden before the new one is shown, so setting the current frame again leaves
// it visible. The index must not be negative, as just the upper bound is checked.
void QuillAnimation::SetFrame(std::int32_t next_frame) {
  for (const std::vector<engine::SceneObject*>& frames : _layersFrames) {
    const auto count = static_cast<std::int32_t>(frames.size());
    if (_currentFrame < count)
      frames[static_cast<std::size_t>(_currentFrame)]->SetActive(false);
    // Asked for frame 5, a layer of 3 frames shows its frame 2 if frames persist. An empty layer
    // has no last frame to keep.
    if (next_frame < count)
      frames[static_cast<std::size_t>(next_frame)]->SetActive(true);
    else if (_persist_frames && count > 0)
      frames.back()->SetActive(true);
  }
  _currentFrame = next_frame;
}

void QuillAnimation::Update() {
  if (_overallFrameCount == 0 || !QuillAnimSystem::instance().ShouldUpdate(_frameRate))
    return;
  SetFrame(_currentFrame + 1 < _overallFrameCount ? _currentFrame + 1 : 0);
}

} // namespace velmora
