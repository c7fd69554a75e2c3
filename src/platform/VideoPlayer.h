#pragma once

#include "platform/Picture.h"

#include <memory>
#include <string>

namespace velmora::platform {

// Plays a video file into a picture the interface shows. The player advances with the frame time it is
// given, so headless playback follows the simulated clock.
class VideoPlayer {
public:
  virtual ~VideoPlayer() = default;

  // False with a message when the file cannot be opened.
  virtual bool SetSource(const std::string& file, std::string& error) = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual bool IsPlaying() const = 0;
  virtual void SetLooping(bool loop) = 0;
  // Moves playback on by `seconds` when playing; true when the picture changed.
  virtual bool Advance(double seconds) = 0;
  virtual double Time() const = 0;
  virtual double Duration() const = 0;
  // The frame at the current time (empty before the first frame is decoded).
  virtual const Picture& Frame() const = 0;
};

// Makes video players.
class VideoPlayback {
public:
  virtual ~VideoPlayback() = default;
  virtual std::unique_ptr<VideoPlayer> CreatePlayer() = 0;
};

} // namespace velmora::platform
