#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace velmora::engine {
class CanvasGroup;
class Image;
class SceneObject;
} // namespace velmora::engine

namespace velmora {

class AudioPlayer;

// The compact mirror of the narration player shown while the card is low: a progress ring and a play or
// pause button. Its buttons drive the main player; it fades away as the card rises.
//
// Elements under its object: "playButton", "pauseButton", "fillerFG" (a filled image); the canvas group
// on its own object is its transparency.
class MiniAudioPlayer : public engine::Component {
public:
  engine::Ref<AudioPlayer> audioPlayer;
  engine::Ref<engine::SceneObject> playButton;
  engine::Ref<engine::SceneObject> pauseButton;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> fillerFG;
  bool isPlaying = false;

  void PlayAudio() { isPlaying = true; }
  void PauseAudio() { isPlaying = false; }
  void UpdateTransparency(float alpha);

protected:
  void OnCreated() override;
  void OnFrame() override;

private:
  float Alpha() const;
};

} // namespace velmora
