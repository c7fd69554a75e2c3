#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace velmora::engine {
class AudioSource;
class Button;
class SceneObject;
class Slider;
class Text;
} // namespace velmora::engine

namespace velmora {

class MiniAudioPlayer;
class ToggleSideSwipe;
struct ContentRef;

// The narration player of the biography card: play and pause with short volume fades, skips of 15 s
// either way, a seek slider, and the elapsed and remaining time. It drives the audio source on its own
// object; without one it does nothing. A clip that does not decode leaves the player disabled, with
// its labels at 00:00.
//
// Elements under its object: "playButton", "pauseButton", "skipForwardButton", "skipBackwardButton",
// "timeSlider", "currentTime", "remainingTime". The compact player is found in the same view.
class AudioPlayer : public engine::Component {
public:
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kSkipSeconds = 15.0f;

  engine::Ref<MiniAudioPlayer> _miniAudioPlayer;
  engine::Ref<engine::AudioSource> _narrationSource;
  float audioLength = 0.0f;
  engine::Ref<ToggleSideSwipe> sideSwipeToggler;
  float normalizedTime = 0.0f;
  engine::Ref<engine::SceneObject> playButton;
  engine::Ref<engine::SceneObject> pauseButton;
  engine::Ref<engine::Button> skipForwardButton;
  engine::Ref<engine::Button> skipBackwardButton;
  engine::Ref<engine::Slider> timeSlider;
  engine::Ref<engine::Text> currentTime;
  engine::Ref<engine::Text> remainingTime;
  bool pauseFlag = false;
  bool isPlaying = false;

  void PlayAudio();
  void PauseAudio();
  void SkipForward();
  void SkipBackward();
  // An absent clip (empty path) is ignored. Paths are played as given.
  void SetAudioClip(const std::string& clipFile);
  void SetTime(float seconds);
  float GetTime() const;
  void SetUI();

  bool HasSource() const { return static_cast<bool>(_narrationSource); }
  // The clip decoded and has a length: the controls work.
  bool IsUsable() const { return audioLength > 0.0f; }

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

private:
  void TakeClipLength();
  void Seek(float value);
  bool IsVisible() const;
  void StartFade(bool in);
  engine::Routine Fade(bool in);

  engine::RoutineHandle fade_{};
  float restoredTime_ = 0.0f; // where a restored narration waits
};

} // namespace velmora
