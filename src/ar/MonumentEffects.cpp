/*
 * Drives the timeline player on the same object through three phases: a first pose held after one
 * frame, the opening played from zero until a pause signal, and the closing section entered at
 * kClosingTime. The two flags carry the phase between methods: isPlaying keeps the pending
 * first-pose pause from halting started effects, and autoPause decides whether a pause signal
 * counts.
 */
#include "ar/MonumentEffects.h"

#include "core/AppServices.h"
#include "engine/PlayableDirector.h"
#include "engine/SceneObject.h"
#include "platform/Log.h"

namespace velmora {

void MonumentEffects::OnCreated() {
  playableDirector = Object().GetComponent<engine::PlayableDirector>();
  Listen();
}

void MonumentEffects::Listen() {
  if (!playableDirector)
    return;
  // Each subscription is made only if it is not held yet, so the repeated calls from creation,
  // enabling and a late lookup cannot run a handler twice.
  if (!paused_)
    paused_ = playableDirector->Paused.Subscribe(
        *this, [this](engine::PlayableDirector& director) { OnPlayableDirectorPaused(director); });
  if (!signals_)
    signals_ = playableDirector->SignalRaised.Subscribe(
        *this, [this](const std::string& receiver, const std::string& method) {
          if (receiver == "MonumentEffects" && method == "OnPauseSignal")
            OnPauseSignal();
        });
}

void MonumentEffects::OnEnabled() {
  Listen();
  if (playableDirector)
    StartRoutine(ShowFirstPose());
}

void MonumentEffects::OnDisabled() { paused_.Reset(); }

// Plays a single frame and holds it, so the monument shows its first pose without running the effects.
engine::Routine MonumentEffects::ShowFirstPose() {
  playableDirector->Play();
  co_await engine::WaitFrames(1);
  // During the wait the player may have gone or StartEffects may have run; pausing then would
  // freeze effects that had just begun.
  if (playableDirector && !isPlaying)
    playableDirector->Pause();
}

void MonumentEffects::StartEffects() {
  if (!playableDirector)
    return;
  app::Log().Info("Starting effects");
  autoPause = true;
  isPlaying = true;
  playableDirector->SetTime(0.0);
  playableDirector->Play();
}

void MonumentEffects::StopEffects() {
  if (!playableDirector)
    return;
  app::Log().Info("Stopping effects");
  // Cleared before playback resumes, so OnPauseSignal lets the closing section run on.
  autoPause = false;
  isPlaying = false;
  playableDirector->SetTime(kClosingTime);
  playableDirector->Resume();
}

void MonumentEffects::OnPauseSignal() {
  if (!autoPause)
    return;
  if (!playableDirector) {
    app::Log().Info("Reference to playable director not found. Getting the reference");
    playableDirector = Object().GetComponent<engine::PlayableDirector>();
    Listen();
    if (!playableDirector)
      return;
  }
  app::Log().Info("Pausing playable director");
  playableDirector->Pause();
}

void MonumentEffects::OnPlayableDirectorPaused(engine::PlayableDirector&) {
  app::Log().Info("Playable director Paused");
}

} // namespace velmora
