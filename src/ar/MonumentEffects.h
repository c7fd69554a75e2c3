#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace velmora::engine {
class PlayableDirector;
}

namespace velmora {

// The animated effects of a monument, run by the timeline player on the same object. The monument starts
// them when it is placed and stops them when it leaves that state; the animations switch starts and
// stops them for every monument. Starting rewinds the timeline and plays its opening, which a pause
// signal then holds; stopping jumps to the closing section and plays it through, ignoring pause signals.
// Template entry: {"type": "MonumentEffects"}, next to a "PlayableDirector".
class MonumentEffects : public engine::Component {
public:
  static constexpr double kClosingTime = 200.0;

  engine::Ref<engine::PlayableDirector> playableDirector;
  bool autoPause = false;
  bool isPlaying = false;

  virtual void StartEffects();
  virtual void StopEffects();
  // The timeline's pause signal: holds playback while the effects run.
  void OnPauseSignal();
  void OnPlayableDirectorPaused(engine::PlayableDirector& director);

protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

private:
  engine::Routine ShowFirstPose();
  void Listen();

  engine::Subscription paused_;
  engine::Subscription signals_;
};

} // namespace velmora
