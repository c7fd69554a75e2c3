#pragma once

#include "engine/Component.h"

namespace velmora {

// The animated effects of a placed monument. The monument starts them when it is placed and stops them
// when it leaves that state; the animations switch starts and stops them for every monument. Driving the
// effects timeline itself belongs to the effects player; this keeps whether they run.
class MonumentEffects : public engine::Component {
public:
  bool isPlaying = false;

  virtual void StartEffects() { isPlaying = true; }
  virtual void StopEffects() { isPlaying = false; }
};

} // namespace velmora
