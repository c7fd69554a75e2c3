#pragma once

#include "platform/Picture.h"

#include <functional>
#include <map>

namespace velmora::platform {

// The rendered pictures of the main camera, handed out by whoever draws the frames (the headless runner,
// the desktop window). A watcher says, each frame, whether it wants this frame's picture; when one does,
// the host draws the frame and delivers both layers: the camera picture (the room and the AR content,
// before the interface overlay) and the screen as shown (with the overlay). Main thread only.
//
// The host also gives the time the pictures are stamped with: the simulated clock headless, the wall
// clock in a window. A recording stamps its video and its sound from that one source.
class CameraFeed {
public:
  enum class Layer { Camera, Screen };
  using Wants = std::function<bool(double now)>;
  using Deliver = std::function<void(const Picture& picture, double now)>;

  // Returns an id for Unwatch.
  int Watch(Layer layer, Wants wants, Deliver deliver);
  void Unwatch(int id);

  // --- the host's side
  void SetTimeSource(std::function<double()> now) { now_ = std::move(now); }
  double Now() const { return now_ ? now_() : 0.0; }
  // Whether any watcher wants the picture of the frame at this time; asks each watcher once per frame.
  bool WantsFrame();
  // Whether the frame asked for in WantsFrame needs this layer.
  bool WantsLayer(Layer layer) const;
  // Hands the drawn layer to the watchers that asked for it in this frame's WantsFrame.
  void DeliverLayer(Layer layer, const Picture& picture);

private:
  struct Watcher {
    Layer layer;
    Wants wants;
    Deliver deliver;
    bool wanted = false;
  };

  std::map<int, Watcher> watchers_;
  int nextId_ = 1;
  double frameTime_ = 0.0;
  std::function<double()> now_;
};

} // namespace velmora::platform
