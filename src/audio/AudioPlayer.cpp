/*
 * Plays one narration clip through an audio source and keeps buttons, slider, labels and the
 * compact player in step with it. Play and pause record the state in isPlaying and pass it to the
 * compact player; OnFrame then shows the matching button, handles the clip's end and a restored
 * position, and refreshes the display. audioLength gates playing, skipping and seeking: it stays
 * zero until the first frame or a new clip measures it. normalizedTime is the progress that the
 * compact player reads.
 */
#include "audio/AudioPlayer.h"

#include "audio/MiniAudioPlayer.h"
#include "audio/TimeLabel.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/ToggleSideSwipe.h"

#include <algorithm>

namespace velmora {

namespace {

engine::SceneObject& ViewRoot(engine::SceneObject& object) {
  engine::SceneObject* root = &object;
  while (root->Parent())
    root = root->Parent();
  return *root;
}

// Gives null when either the element or its component is missing, so each control is optional and
// is tested before use.
template <class T> T* Under(engine::SceneObject& object, std::string_view name) {
  engine::SceneObject* element = object.FindDescendant(name);
  return element ? element->GetComponent<T>() : nullptr;
}

} // namespace

void AudioPlayer::OnCreated() {
  engine::SceneObject& self = Object();
  // Without a source this returns before any control is bound, and the other methods test the
  // source again.
  _narrationSource = self.GetComponent<engine::AudioSource>();
  if (!_narrationSource)
    return;
  _miniAudioPlayer = ViewRoot(self).GetComponentInChildren<MiniAudioPlayer>(true);
  playButton = self.FindDescendant("playButton");
  pauseButton = self.FindDescendant("pauseButton");
  skipForwardButton = Under<engine::Button>(self, "skipForwardButton");
  skipBackwardButton = Under<engine::Button>(self, "skipBackwardButton");
  timeSlider = Under<engine::Slider>(self, "timeSlider");
  currentTime = Under<engine::Text>(self, "currentTime");
  remainingTime = Under<engine::Text>(self, "remainingTime");
  if (timeSlider)
    sideSwipeToggler = timeSlider->Object().GetComponent<ToggleSideSwipe>();
  // These two are kept as scene objects rather than buttons because OnFrame shows and hides the
  // whole element.
  for (const auto& [element, action] : {std::pair{playButton.Get(), &AudioPlayer::PlayAudio},
                                        std::pair{pauseButton.Get(), &AudioPlayer::PauseAudio}})
    if (auto* button = element ? element->GetComponent<engine::Button>() : nullptr)
      button->onClick.Subscribe(this, [this, run = action] { (this->*run)(); });
  if (skipForwardButton)
    skipForwardButton->onClick.Subscribe(this, [this] { SkipForward(); });
  if (skipBackwardButton)
    skipBackwardButton->onClick.Subscribe(this, [this] { SkipBackward(); });
  if (timeSlider)
    timeSlider->onValueChanged.Subscribe(this, [this](float value) { Seek(value); });
}

void AudioPlayer::OnFirstFrame() { TakeClipLength(); }

void AudioPlayer::TakeClipLength() {
  // A clip without a length counts as zero, which makes IsUsable false and greys out every control
  // below.
  audioLength = _narrationSource ? _narrationSource->ClipLength().value_or(0.0f) : 0.0f;
  const bool usable = IsUsable();
  for (engine::Button* button : {skipForwardButton.Get(), skipBackwardButton.Get()})
    if (button)
      button->SetInteractable(usable);
  for (engine::SceneObject* element : {playButton.Get(), pauseButton.Get()})
    if (auto* button = element ? element->GetComponent<engine::Button>() : nullptr)
      button->SetInteractable(usable);
  if (timeSlider)
    timeSlider->SetInteractable(usable);
}

void AudioPlayer::SetAudioClip(const std::string& clipFile) {
  if (clipFile.empty() || !_narrationSource)
    return;
  // Pausing first resets isPlaying and the compact player, so neither goes on reporting the old
  // clip as playing once the new one is set.
  if (isPlaying)
    PauseAudio();
  _narrationSource->SetClip(clipFile);
  TakeClipLength();
}

bool AudioPlayer::IsVisible() const { return Object().ActiveInHierarchy(); }

void AudioPlayer::PlayAudio() {
  if (!_narrationSource || !IsUsable())
    return;
  isPlaying = true;
  if (_miniAudioPlayer)
    _miniAudioPlayer->PlayAudio();
  _narrationSource->UnPause();
  if (IsVisible())
    StartFade(true);
}

void AudioPlayer::PauseAudio() {
  if (!_narrationSource)
    return;
  isPlaying = false;
  if (_miniAudioPlayer)
    _miniAudioPlayer->PauseAudio();
  _narrationSource->Pause();
  if (IsVisible())
    StartFade(false);
}

// One fade at a time: a new one, in either direction, replaces the running one and starts from t = 0.
void AudioPlayer::StartFade(bool in) {
  if (fade_)
    StopRoutine(fade_);
  fade_ = StartRoutine(Fade(in));
}

// Time is added before the volume is set, and the clamp makes the last step land exactly on 1 or
// 0. With frames of 0.08 s a fade in gives 0.4, 0.8 and 1, as the third step's 1.2 is clamped; a
// fade out gives 0.6, 0.2 and 0.
engine::Routine AudioPlayer::Fade(bool in) {
  float t = 0.0f;
  while (t < kFadeSeconds) {
    t += GetWorld().DeltaTime();
    const float share = std::clamp(t / kFadeSeconds, 0.0f, 1.0f);
    if (_narrationSource)
      _narrationSource->SetVolume(in ? share : 1.0f - share);
    co_await engine::WaitFrames(1);
  }
}

void AudioPlayer::SkipForward() {
  if (!_narrationSource || !IsUsable())
    return;
  // The limit is one frame short of the end, because OnFrame takes a position at audioLength as
  // finished and rewinds. At 50 s of a 60 s clip with a 0.02 s frame, the skip to 65 s stops at
  // 59.98 s. max keeps the limit from going below zero for a clip shorter than a frame, since
  // clamp needs an ordered range.
  const float end = std::max(0.0f, audioLength - GetWorld().DeltaTime());
  _narrationSource->SetTime(std::clamp(_narrationSource->Time() + kSkipSeconds, 0.0f, end));
}

void AudioPlayer::SkipBackward() {
  if (!_narrationSource || !IsUsable())
    return;
  const float end = std::max(0.0f, audioLength - GetWorld().DeltaTime());
  // From 10 s the target is -5 s, which the clamp turns into 0.
  _narrationSource->SetTime(std::clamp(_narrationSource->Time() - kSkipSeconds, 0.0f, end));
}

// The value is a fraction of the clip: 0.25 of 120 s seeks to 30 s. A value of 1 lands on the end,
// so the next OnFrame pauses and rewinds.
void AudioPlayer::Seek(float value) {
  if (_narrationSource && IsUsable())
    _narrationSource->SetTime(audioLength * std::clamp(value, 0.0f, 1.0f));
}

void AudioPlayer::SetTime(float seconds) {
  if (!_narrationSource)
    return;
  if (seconds < 0.0f) {
    _narrationSource->SetTime(0.0f);
    return;
  }
  _narrationSource->SetTime(seconds);
  // The position is read back from the source, so the one restored later is the one the source
  // took. pauseFlag leaves the pausing to the next OnFrame; a negative time goes to the start
  // without it.
  restoredTime_ = _narrationSource->Time();
  pauseFlag = true;
}

float AudioPlayer::GetTime() const { return _narrationSource ? _narrationSource->Time() : 0.0f; }

void AudioPlayer::OnFrame() {
  if (!_narrationSource)
    return;
  if (playButton)
    playButton->SetActive(!isPlaying);
  if (pauseButton)
    pauseButton->SetActive(isPlaying);
  // The usable test matters here: with a length of zero, position 0 would count as the end on
  // every frame.
  if (IsUsable() && GetTime() >= audioLength) {
    PauseAudio();
    _narrationSource->SetTime(0.0f);
  }
  // A restored narration waits where it was stored, not a frame past it.
  if (pauseFlag) {
    // Cleared at once, so the hold happens a single time and a later press of play is not undone.
    pauseFlag = false;
    PauseAudio();
    _narrationSource->SetTime(restoredTime_);
  }
  SetUI();
}

void AudioPlayer::SetUI() {
  const float time = GetTime();
  if (remainingTime)
    remainingTime->text = "-" + FormatMinutesSeconds(audioLength - time);
  if (currentTime)
    currentTime->text = FormatMinutesSeconds(time);
  // The test avoids dividing by zero when there is no clip length. At 20 s of 80 s the labels read
  // "00:20" and "-01:00" and the fraction is 0.25.
  const float fraction = audioLength > 0.0f ? time / audioLength : 0.0f;
  normalizedTime = fraction < 0.0f ? 0.0f : std::min(fraction, 1.0f);
  // The slider shows the position; only the user's moves seek.
  if (timeSlider)
    timeSlider->SetValueWithoutNotify(normalizedTime);
}

} // namespace velmora
