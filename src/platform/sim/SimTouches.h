#pragma once

#include "platform/TouchSource.h"

#include <cstddef>
#include <deque>
#include <map>
#include <vector>

namespace velmora::sim {

// A finger as a script gives it: no delta, the device works that out.
struct ScriptedTouch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  platform::TouchPhase phase = platform::TouchPhase::Began;
};

// The scripted touch screen: a queue of frames, one entry read per frame. Like a real screen it reports
// every finger that is down in every frame: a finger the script does not mention in a frame (or when the
// queue has run dry) is reported as Stationary where it was. A finger is down from Began until Ended or
// Canceled.
class SimTouches final : public platform::TouchSource {
public:
  void QueueFrame(std::vector<ScriptedTouch> frame);
  // A frame of fingers another input gave (a window's mouse); their deltas are ignored, the screen works
  // them out.
  void QueueFingers(const std::vector<platform::Touch>& fingers);
  std::size_t QueuedFrames() const { return queue_.size(); }
  bool AnyFingerDown() const { return !down_.empty(); }

  std::vector<platform::Touch> ReadFrame() override;

private:
  std::deque<std::vector<ScriptedTouch>> queue_;
  std::map<int, glm::vec2> down_; // finger id -> last position
};

} // namespace velmora::sim
